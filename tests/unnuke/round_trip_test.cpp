// A removal to the holding area on a copy of the sample board, then a restore of everything:
// every file comes back byte for byte, with its date stamp and permission bits, and every list
// byte for byte, its restored entries at the end. Once with the holding area on the board's
// own file system, once on another.
#include <sys/mount.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/support/board.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/run_files.h"
#include "twincull/removal/delete_dupe.h"

namespace {

namespace fs = std::filesystem;

struct FileState {
  std::string bytes;
  mode_t mode = 0;
  time_t modified = 0;
  bool operator==(const FileState&) const = default;
};

using Tree = std::map<std::string, FileState>;

// One copy of a name from each of six areas, with every kind of entry: a bar, "+" and " >"
// continuation, an empty file, an alternate list with an end-of-text mark, a Linux list.
struct Removal {
  const char* fileListLine;
  const char* list;
  const char* entry;  // its entry and continuation lines, as the list has them
};
const Removal kRemovals[] = {
    {"PKZ204G.EXE AA", "FILES/UPLOADS/FILES.BBS",
     "PKZ204G.EXE  PKZIP 2.04g, the archiver everybody needs\r\n"
     "                               | self-extracting, DOS 3.3 and up\r\n"},
    {"DISK1.ZIP AA", "FILES/UPLOADS/FILES.BBS",
     "DISK1.ZIP    Shareware collection, disk 1 of 2\r\n"},
    {"PKZ110.EXE AB", "FILES/UTILS/FILES.BBS",
     "PKZ110.EXE   PKZIP 1.10, the old one\r\n                                kept for old "
     "archives\r\n"},
    {"ARJ250.EXE AB", "FILES/UTILS/FILES.BBS",
     "ARJ250.EXE   ARJ 2.50 archiver\r\n > by Robert Jung\r\n"},
    {"EMPTY.TXT AB", "FILES/UTILS/FILES.BBS", "EMPTY.TXT    placeholder\r\n"},
    {"FOO.ZIP AC", "FILES/LISTS/ARCHIVE.LST",
     "FOO.ZIP      FOO adventure game, other build\r\n"
     "                               | different bytes, same size\r\n"},
    {"NOTES.TXT AF", "linux-files/files.bbs", "notes.txt    Sysop notes\n"},
    // A second copy of a name already held: held beside the first, never in its place.
    {"FOO.ZIP AF", "linux-files/files.bbs", "foo.zip      FOO adventure game (Linux mirror)\n"},
};

Tree TreeOf(const TempDir& board) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(board.path())) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), board.path()).string();
    if (relative == "TWINCULL.LOG") continue;
    struct stat st {};
    stat(entry.path().c_str(), &st);
    tree[relative] = {board.Read(relative), st.st_mode & 07777, st.st_mtime};
  }
  return tree;
}

// The entry taken out of its place and put at the list's end, before an end-of-text mark.
std::string MovedToEnd(std::string list, const std::string& entry) {
  size_t at = list.find(entry);
  EXPECT_NE(at, std::string::npos) << entry;
  list.erase(at, entry.size());
  list.insert(std::min(list.find('\x1A'), list.size()), entry);
  return list;
}

class RoundTrip : public testing::TestWithParam<bool> {
 protected:
  void TearDown() override {
    unsetenv("TWINCULL_DRIVE_C");
    if (mounted_) umount2((board_.path() / "HOLD").c_str(), MNT_DETACH);
  }

  // Removes the copies of kRemovals as a run removes them, through the library.
  void RemoveThroughTheLibrary() {
    setenv("TWINCULL_DRIVE_C", board_.path().c_str(), 1);
    BuildRemovingRun();
    for (const Removal& removal : kRemovals) {
      FileOutcome outcome = DeleteDupe(ParseListLine(removal.fileListLine));
      EXPECT_EQ(outcome.kind, FileOutcome::Kind::kHeld) << removal.fileListLine;
      EXPECT_EQ(outcome.note.kind, OutcomeNote::Kind::kNone) << removal.fileListLine;
    }
    RemoveRunFiles();
  }

  TempDir board_;
  bool mounted_ = false;
};

TEST_P(RoundTrip, RemovingToTheHoldingAreaAndRestoringEverythingGivesTheBoardBack) {
  // FILES/ARCHIVE/foo.zip is listed as FOO.ZIP: it comes back spelled as it was.
  CopySampleBoard(board_);
  board_.Write("TWINCULL.CFG", board_.Read("TWINCULL.CFG") + "TEMPAREA HOLD\r\n");
  fs::create_directory(board_.path() / "HOLD");
  if (GetParam()) {
    if (mount("tmpfs", (board_.path() / "HOLD").c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "tmpfs cannot be mounted here";
    }
    mounted_ = true;
  }
  Tree before = TreeOf(board_);
  RemoveThroughTheLibrary();
  // Each held copy keeps the spelling its file had on disk; a second copy of a name is held
  // beside the first, never in its place.
  std::set<std::string> held;
  for (const auto& entry : fs::directory_iterator(board_.path() / "HOLD"))
    held.insert(entry.path().filename().string());
  EXPECT_EQ(held,
            (std::set<std::string>{"ARJ250.EXE", "DISK1.ZIP", "EMPTY.TXT", "NUKED", "PKZ110.EXE",
                                   "PKZ204G.EXE", "foo.zip", "foo~1.zip", "notes.txt"}));
  EXPECT_EQ(board_.Read("HOLD/foo~1.zip"), before["linux-files/foo.zip"].bytes);

  ProgramResult result = RunProgram(UNNUKE_BIN, {"*.*"}, SampleBoardEnvironment(board_));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.output.ends_with("\n8 restored, 0 skipped.\n")) << result.output;

  Tree expected = before;
  for (const Removal& removal : kRemovals) {
    expected[removal.list].bytes = MovedToEnd(expected[removal.list].bytes, removal.entry);
  }
  Tree after = TreeOf(board_);
  // A rewritten list is dated when it was written.
  for (const Removal& removal : kRemovals)
    expected[removal.list].modified = after[removal.list].modified;
  EXPECT_EQ(after, expected);
  EXPECT_TRUE(fs::is_empty(board_.path() / "HOLD"));
}

// Areas A, B and C list FOO.ZIP; only A and B have it. Removing B's and C's copies holds B's
// alone: C's has nothing to hold, so it gets no record, and putting back puts B's file into B.
TEST(RoundTripOfAGoneFile, OnlyACopyThatWasThereIsHeldAndPutBack) {
  TempDir board;
  board.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\nAREA A\r\nAREA B\r\nAREA C\r\n");
  for (const char* area : {"A", "B", "C"}) {
    board.Write(std::string(area) + "/FILES.BBS", std::string("FOO.ZIP      in ") + area + "\r\n");
  }
  board.Write("A/FOO.ZIP", "A's");
  board.Write("B/FOO.ZIP", "B's");
  fs::create_directory(board.path() / "HOLD");
  BuildRemovingRun();
  for (const char* line : {"FOO.ZIP AB", "FOO.ZIP AC"}) DeleteDupe(ParseListLine(line));
  RemoveRunFiles();
  EXPECT_EQ(board.Read("HOLD/NUKED"), "B\\FOO.ZIP\r\nFOO.ZIP      in B\r\n");
  EXPECT_EQ(board.Read("C/FILES.BBS"), "");

  ProgramResult result = RunProgram(UNNUKE_BIN, {"FOO.ZIP"});
  EXPECT_TRUE(result.output.ends_with("\n1 restored, 0 skipped.\n")) << result.output;
  EXPECT_EQ(board.Read("B/FOO.ZIP"), "B's");
  EXPECT_EQ(board.Read("B/FILES.BBS"), "FOO.ZIP      in B\r\n");
  EXPECT_FALSE(board.Exists("C/FOO.ZIP"));
  EXPECT_EQ(board.Read("C/FILES.BBS"), "");
}

INSTANTIATE_TEST_SUITE_P(HoldingArea, RoundTrip, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "OnAnotherFileSystem" : "OnTheBoardsFileSystem";
                         });

}  // namespace
