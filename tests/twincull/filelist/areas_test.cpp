/*
 * Tests the area stage of building the file list. It covers the two-letter area codes and their
 * limit, and how AREA lines become the $AREA.TMP and $ALT_DSC.TMP tables. It also covers how each
 * area's description list becomes lines of $FILES.TMP, each a name followed by its area's code.
 * Lists that cannot be read are reported to an observer with a DOS error and counted. Too many
 * areas, or none, stop the program with exit code 99.
 */
#include "twincull/filelist/areas.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/board.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/list_observer.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

using AreaList = BoardTest;

// The cases fit the rule that the first letter is 'A' plus the index divided by 26 and the second
// is 'A' plus the remainder. For example, 676 gives 26 and 0, which is '[' then 'A'.
TEST(AreaCodes, FollowTheFormulaAndComeBack) {
  const std::pair<int, const char*> cases[] = {
      {0, "AA"}, {25, "AZ"}, {26, "BA"}, {675, "ZZ"}, {676, "[A"}};
  for (const auto& [index, code] : cases) {
    EXPECT_EQ(AreaCodeOf(index), code);
    EXPECT_EQ(AreaIndexOf(code), index);
  }
  // Every code must be printable without spaces, must map back to its index, and must sort above
  // the code before it. Sorting the list by code then keeps the areas in order.
  for (int index = 0; index < kMaxAreas; ++index) {
    ShortString code = AreaCodeOf(index);
    for (char c : code) {
      unsigned char byte = static_cast<unsigned char>(c);
      // A code written after a name must stay a single word, so spaces, control bytes and DEL are
      // ruled out.
      ASSERT_TRUE(byte > 0x20 && byte != 0x7F) << "index " << index;
    }
    ASSERT_EQ(AreaIndexOf(code), index);
    if (index > 0) {
      ASSERT_LT(AreaCodeOf(index - 1), code) << "codes must sort in area order";
    }
  }
  EXPECT_EQ(kMaxAreas, 4940);
}

TEST_F(AreaList, StoresAreaLinesInTables) {
  // Only the AREA keyword followed by a space counts, in any case. The path is upper-cased and
  // given a trailing backslash, and a quoted path may hold spaces. A bare AREA stores just a
  // backslash. AREAFILE, AREAS, a tab after AREA, and a line starting with ';' add no area, which
  // leaves four in total.
  Build(
      "area c:\\files\\games\r\n"
      "AREA D:\\CD\\UTIL\\ D:\\CD\\LISTS\\UTIL.LST\r\n"
      "AREA \"C:\\MY FILES\"\r\n"
      "AREA\r\n"
      "AREAFILE X\r\n"
      "AREAS\r\n"
      "AREA\tC:\\JOINED\r\n"
      ";AREA C:\\COMMENTED\r\n");
  EXPECT_EQ(dir_.Read("$AREA.TMP"),
            "C:\\FILES\\GAMES\\\r\nD:\\CD\\UTIL\\\r\nC:\\MY FILES\\\r\n\\\r\n");
  // The table has one line per area, and the line is empty where the area gives no alternate list.
  EXPECT_EQ(dir_.Read("$ALT_DSC.TMP"), "\r\nD:\\CD\\LISTS\\UTIL.LST\r\n\r\n\r\n");
  EXPECT_EQ(RunTotals.TotalDirectories, 4);
  EXPECT_EQ(AreaDirectory(2), "C:\\MY FILES\\");
  EXPECT_EQ(AreaDirectory(9), "\\");
  // SelectArea returns the area's alternate list when one is given, otherwise its directory plus
  // FILES.BBS. It also makes that area current.
  EXPECT_EQ(SelectArea(1, "D:\\CD\\UTIL\\"), "D:\\CD\\LISTS\\UTIL.LST");
  EXPECT_EQ(CurrentArea, 1);
  EXPECT_EQ(SelectArea(0, "C:\\FILES\\GAMES\\"), "C:\\FILES\\GAMES\\FILES.BBS");
  EXPECT_EQ(CurrentArea, 0);
}

TEST_F(AreaList, ReadsDescriptionListsByTheirRules) {
  // Names are upper-cased. Lines starting with a space or tab, blank lines and the form feed give
  // no name. The ----- line still gives its first word. The 0x1A byte ends the list, so AFTER.ZIP
  // never appears.
  dir_.Write("a/FILES.BBS",
             "pkz204g.exe  PKZIP 2.04g\r\n"
             "A.ZIP Archive of A\r\n"
             "                             continued description\r\n"
             "\r\n"
             "FOO.ZIP  one\r\n"
             "FOO.ZIP  one more\r\n"
             "BAR.ZIP first\r\n"
             "BAR.ZIP other\r\n"
             "\x0C\r\n"
             "\tTABBED.ZIP x\n"
             "----- NEW FILES -----\r\n"
             "LAST.ZIP\r\n"
             "\x1A"
             "AFTER.ZIP\r\n");
  // A lower-case list name is still found, and the same name in another area is kept with that
  // area's own code.
  dir_.Write("b/files.bbs", "LAST.ZIP same as the end of the list before\n");
  dir_.Write("lists/ALT.LST", "ALT.ZIP\n");
  // Area c is read from its alternate list. The missing area still counts as a directory but adds
  // no files.
  Build("AREA a\r\nAREA b\r\nAREA c lists\\alt.lst\r\nAREA missing\r\n");
  EXPECT_EQ(dir_.Read("$FILES.TMP"),
            "PKZ204G.EXE AA\r\nA.ZIP AA\r\nFOO.ZIP AA\r\nBAR.ZIP AA\r\nBAR.ZIP AA\r\n"
            "----- AA\r\nLAST.ZIP AA\r\nLAST.ZIP AB\r\nALT.ZIP AC\r\n");
  EXPECT_EQ(RunTotals.TotalFiles, 9);
  EXPECT_EQ(RunTotals.TotalDirectories, 4);
  EXPECT_EQ(RunTotals.NextAreaIndex, 4);
}

// What the building told, one line per step.
class Told final : public FileListObserver {
 public:
  void AreaStarted(const ShortString& directory) override { steps.push_back("start " + directory); }
  void FileListed() override { steps.push_back("file"); }
  void AreaRead(const OutcomeNote& note) override {
    steps.push_back(note.kind == OutcomeNote::Kind::kNone
                        ? "read"
                        : "not read: " + note.subject + " " + std::to_string(note.dosError));
  }
  std::vector<std::string> steps;
};

TEST_F(AreaList, ListsThatCannotBeReadAreAnsweredWithWhyAndCounted) {
  unsetenv("TWINCULL_DRIVE_Q");
  dir_.Write("OK/FILES.BBS", "OK.ZIP\r\nMORE.ZIP\r\n");
  std::filesystem::create_directories(dir_.path() / "DEV");
  // A device is not a regular file, and the test expects DOS error 5 for it.
  std::filesystem::create_symlink("/dev/zero", dir_.path() / "DEV/FILES.BBS");
  std::filesystem::create_directories(dir_.path() / "LOOP");
  // The link points to itself, so opening it loops, and the test expects error 3.
  std::filesystem::create_symlink("FILES.BBS", dir_.path() / "LOOP/FILES.BBS");
  // A list may come through a pipe: one without a writer is an empty list.
  std::filesystem::create_directories(dir_.path() / "PIPE");
  // The pipe has no writer, so it reads as empty and still counts as read.
  ASSERT_EQ(mkfifo((dir_.path() / "PIPE/FILES.BBS").c_str(), 0644), 0);
  dir_.Write("LISTS/ALT.LST", "ALT.ZIP\r\n");
  dir_.Write(RunOptions.AreaListFile,
             "AREA OK\r\nAREA DEV\r\nAREA LOOP\r\nAREA Q:\\FILES\r\nAREA PIPE\r\n"
             "AREA NONE LISTS\\ALT.LST\r\nAREA NONE LISTS\\GONE.LST\r\n");
  // The run files must exist before BuildFileList writes $FILES.TMP.
  PrepareRunFiles();
  Told told;
  FileListBuilt built;
  // The stage tells its observer and shows nothing itself.
  EXPECT_EQ(Screen([&] { built = BuildFileList(ReadAreaLines(RunOptions.AreaListFile), told); }),
            "");
  EXPECT_EQ(told.steps,
            (std::vector<std::string>{
                "start OK", "file", "file", "read", "start DEV", "not read: DEV\\FILES.BBS 5",
                "start LOOP", "not read: LOOP\\FILES.BBS 3", "start Q:\\FILES",
                "not read: Q:\\FILES\\FILES.BBS 15", "start PIPE", "read", "start NONE", "file",
                "read", "start NONE", "not read: LISTS\\GONE.LST 2"}));
  // All seven areas are counted. DEV, LOOP, Q: and GONE.LST are the four that could not be read.
  EXPECT_EQ(built.areas, 7);
  EXPECT_EQ(built.unreadable, 4);
  // The log holds only the stage heading; the failures went to the observer, not the log.
  EXPECT_EQ(Log(), "Creating File List\r\n");
  // ALT.ZIP comes from the sixth area, index 5, which is code AF.
  EXPECT_EQ(dir_.Read("$FILES.TMP"), "OK.ZIP AA\r\nMORE.ZIP AA\r\nALT.ZIP AF\r\n");
  EXPECT_EQ(RunTotals.TotalDirectories, 7);
  EXPECT_EQ(RunTotals.TotalFiles, 3);
}

TEST_F(AreaList, RefusesTooManyAreasForTheCodes) {
  // Runs in-process death tests: the stop ends the program with 99.
  std::string list;
  // The loop runs to kMaxAreas inclusive, which makes kMaxAreas + 1 areas, one more than the codes
  // allow.
  for (int i = 0; i <= kMaxAreas; ++i) list += "AREA X" + std::to_string(i) + "\r\n";
  dir_.Write("AREAS.CFG", list);
  EXPECT_EXIT(CheckAreas(), testing::ExitedWithCode(99), "");
  // A file whose only area line is commented out gives no areas, and that too ends with exit code
  // 99.
  dir_.Write("AREAS.CFG", ";AREA C:\\X\r\n");
  EXPECT_EXIT(CheckAreas(), testing::ExitedWithCode(99), "");
}

}  // namespace
