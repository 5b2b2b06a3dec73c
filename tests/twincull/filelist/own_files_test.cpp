// The board's own files (every area's description list, alternate lists, the holding area's
// NUKED) are left out of the file list as if not listed, so no run pairs, removes, holds,
// renames or reports them; a file of such a name that is none of them stays a candidate.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/screen.h"
#include "platform/headless_console.h"
#include "tests/support/board.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/area_line.h"
#include "twincull/program/runs.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

namespace fs = std::filesystem;
using OwnFilesList = BoardTest;

const fs::path kRealWorld = fs::path(SOURCE_DIR) / ".." / "shared" / "realworld" / "filesbbs";

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(OwnFilesList, ListsAlternateListsAndNukedAreLeftOut) {
  // A and B list themselves; C's alternate list lies in its own folder and lists itself; D's
  // alternate list lies elsewhere, so D's FILES.BBS and D.LST are plain files; HOLD is the
  // holding area, also read as an area, and lists its NUKED.
  dir_.Write("A/FILES.BBS", "FILES.BBS    Description File\r\nFOO.ZIP  one\r\n");
  dir_.Write("B/files.bbs", "files.bbs\nFOO.ZIP  two\n");
  dir_.Write("C/00_INDEX.TXT", "00_INDEX.TXT  This file!!!\r\nFOO.ZIP three\r\n");
  dir_.Write("D/FILES.BBS", "README.TXT  an upload that happens to be called FILES.BBS\r\n");
  dir_.Write("D/D.LST", "an upload of that name too");
  dir_.Write("LISTS/D.LST", "FILES.BBS  uploaded\r\nD.LST  uploaded\r\n");
  dir_.Write("HOLD/FILES.BBS", "NUKED   what was held\r\nKEEP.ZIP\r\n");
  dir_.Write("HOLD/NUKED", "");
  // E is A's folder reached through a link; its list elsewhere names FILES.BBS there.
  fs::create_directory_symlink("A", dir_.path() / "E");
  dir_.Write("LISTS/E.LST", "FILES.BBS\r\nFOO.ZIP  one, through the link\r\n");
  const std::string areas =
      "AREA A\r\nAREA b/\r\nAREA C C\\00_index.txt\r\nAREA D LISTS\\D.LST\r\nAREA hold\r\n";
  const std::string abc = "FOO.ZIP AA\r\nFOO.ZIP AB\r\nFOO.ZIP AC\r\n";
  struct Case {
    const char* name;
    const char* tempArea;
    std::string moreAreas;
    std::string fileList;  // $FILES.TMP once the board is read
  };
  const Case cases[] = {
      {"holding area HOLD", "HOLD\\", "", abc + "FILES.BBS AD\r\nD.LST AD\r\nKEEP.ZIP AE\r\n"},
      {"holding area as -T may spell it", "./hold/", "",
       abc + "FILES.BBS AD\r\nD.LST AD\r\nKEEP.ZIP AE\r\n"},
      // Without a holding area NUKED is a file like any other.
      {"no holding area", "", "", abc + "FILES.BBS AD\r\nD.LST AD\r\nNUKED AE\r\nKEEP.ZIP AE\r\n"},
      // D's folder is also an area whose list is its FILES.BBS: that file is a list now.
      {"D's FILES.BBS is another area's list", "HOLD\\", "AREA ./d\r\n",
       abc + "D.LST AD\r\nKEEP.ZIP AE\r\nREADME.TXT AF\r\n"},
      // Under another path, the same file on disk is the same list.
      {"A's list through a link", "HOLD\\", "AREA E LISTS\\E.LST\r\n",
       abc + "FILES.BBS AD\r\nD.LST AD\r\nKEEP.ZIP AE\r\nFOO.ZIP AF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseBoardSettings();
    RunOptions.TempArea = c.tempArea;
    Build(areas + c.moreAreas);
    EXPECT_EQ(dir_.Read("$FILES.TMP"), c.fileList);
    // As if not listed: not counted either.
    EXPECT_EQ(static_cast<size_t>(RunTotals.TotalFiles),
              static_cast<size_t>(std::count(c.fileList.begin(), c.fileList.end(), '\n')));
  }
}

// The pairs a run handed on, as its log names them.
std::vector<std::string> PairsLogged(const std::string& log) {
  std::vector<std::string> pairs;
  for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = log.substr(at, end - at);
    if (line.find(" = ") != std::string::npos) pairs.push_back(line);
  }
  return pairs;
}

// Real lists that now list themselves, in two areas; an alternate list in its folder that
// lists itself; the holding area read as an area and listing NUKED; and files of those names
// elsewhere. A whole run, holding and renaming, meets only the one real duplicate.
TEST_F(OwnFilesList, AWholeRunOnRealListsLeavesTheBoardsOwnFilesAlone) {
  if (!fs::exists(kRealWorld)) GTEST_SKIP() << kRealWorld << " is not here";
  unsetenv("COMSPEC");
  const std::string self = "FILES.BBS    Description File\r\n";
  const std::string kurt = self + ReadWhole(kRealWorld / "Kurt-Elliott-1-BFDS/FILES.BBS");
  const std::string owl =
      self + ReadWhole(kRealWorld / "NuSkooler-ansi-bbs/files_bbs-night_owl_7-1992.bbs");
  ASSERT_GT(kurt.size(), 100000u);
  ASSERT_TRUE(owl.find("\r\n1WOLF3D.ZIP   [0]") != std::string::npos);
  const std::string index = "00_INDEX.TXT  This file!!!\r\n1WOLF3D.ZIP  the same game\r\n";
  const std::string nuked = "C:\\OLD\\X.ZIP\r\nX.ZIP  held before\r\n";
  const std::map<std::string, std::string> untouched = {
      {"A/FILES.BBS", kurt},
      {"B/FILES.BBS", owl},
      {"E/FILES.BBS", "00_INDEX.TXT  an index\r\nNUKED  a game of that name\r\n"},
      {"E/00_INDEX.TXT", "an index uploaded to E"},
      {"E/NUKED", "a game called NUKED"},
      {"HOLD/FILES.BBS", "NUKED   records of held files\r\n"},
  };
  for (bool renameInstead : {false, true}) {
    SCOPED_TRACE(renameInstead ? "renaming" : "holding");
    TempDir board;
    platform::HeadlessConsole console;
    StartScreenLayer();
    UseBoardSettings();
    RunOptions.TempArea = "HOLD\\";
    RunOptions.RenameInstead = renameInstead;
    for (const auto& [path, bytes] : untouched) board.Write(path, bytes);
    board.Write("C/00_INDEX.TXT", index);
    board.Write("HOLD/NUKED", nuked);
    board.Write("B/1WOLF3D.ZIP", std::string(3000, 'w'));
    board.Write("C/1WOLF3D.ZIP", std::string(3000, 'w'));
    board.Write("AREAS.CFG",
                "AREA A\r\nAREA B\r\nAREA C C\\00_INDEX.TXT\r\nAREA E\r\nAREA HOLD\r\n");
    console.KeysAt(20, " ");
    RunNonInteractive(ReadAreaLines(RunOptions.AreaListFile));

    EXPECT_EQ(PairsLogged(board.Read("T.LOG")),
              std::vector<std::string>{"1WOLF3D.ZIP AB = 1WOLF3D.ZIP AC"});
    // Compared whole, not shown: the real lists are long.
    for (const auto& [path, bytes] : untouched) EXPECT_TRUE(board.Read(path) == bytes) << path;
    // The one duplicate went from C's list, which keeps its own line.
    std::string list = board.Read("C/00_INDEX.TXT");
    EXPECT_TRUE(list.starts_with("00_INDEX.TXT  This file!!!\r\n")) << list;
    EXPECT_NE(list, index);
    EXPECT_FALSE(board.Exists("C/1WOLF3D.ZIP"));
    EXPECT_EQ(board.Exists("HOLD/1WOLF3D.ZIP"), !renameInstead);
    std::string records = board.Read("HOLD/NUKED");
    EXPECT_TRUE(records.starts_with(nuked)) << records;
    EXPECT_EQ(records.find("FILES.BBS"), std::string::npos) << records;
    EXPECT_EQ(records.find("00_INDEX"), std::string::npos) << records;
    EXPECT_EQ(RunTotals.DuplicatesDeleted, 1);
  }
}

}  // namespace
