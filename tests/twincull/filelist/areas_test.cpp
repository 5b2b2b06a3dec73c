#include "twincull/filelist/areas.h"

#include <gtest/gtest.h>

#include "tests/support/board.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

using AreaList = BoardTest;

TEST(AreaCodes, FollowTheFormulaAndComeBack) {
  const std::pair<int, const char*> cases[] = {{0, "AA"}, {25, "AZ"}, {26, "BA"}, {675, "ZZ"}, {676, "[A"}};
  for (const auto& [index, code] : cases) {
    EXPECT_EQ(AreaCodeOf(index), code);
    EXPECT_EQ(AreaIndexOf(code), index);
  }
  for (int index = 0; index < kMaxAreas; ++index) {
    ShortString code = AreaCodeOf(index);
    for (char c : code) {
      unsigned char byte = static_cast<unsigned char>(c);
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
  Build("area c:\\files\\games\r\n"
        "AREA D:\\CD\\UTIL\\ D:\\CD\\LISTS\\UTIL.LST\r\n"
        "AREA \"C:\\MY FILES\"\r\n"
        "AREA\r\n"
        "AREAFILE X\r\n"
        "AREAS\r\n"
        "AREA\tC:\\JOINED\r\n"
        ";AREA C:\\COMMENTED\r\n");
  EXPECT_EQ(dir_.Read("$AREA.TMP"), "C:\\FILES\\GAMES\\\r\nD:\\CD\\UTIL\\\r\nC:\\MY FILES\\\r\n\\\r\n");
  EXPECT_EQ(dir_.Read("$ALT_DSC.TMP"), "\r\nD:\\CD\\LISTS\\UTIL.LST\r\n\r\n\r\n");
  EXPECT_EQ(RunTotals.TotalDirectories, 4);
  EXPECT_EQ(AreaDirectory(2), "C:\\MY FILES\\");
  EXPECT_EQ(AreaDirectory(9), "\\");
  CurrentArea = 1;
  EXPECT_EQ(DescriptionListPath("D:\\CD\\UTIL\\FILES.BBS"), "D:\\CD\\LISTS\\UTIL.LST");
  CurrentArea = 0;
  EXPECT_EQ(DescriptionListPath("X"), "X");
}

TEST_F(AreaList, ReadsDescriptionListsByTheirRules) {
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
  dir_.Write("b/files.bbs", "LAST.ZIP same as the end of the list before\n");
  dir_.Write("lists/ALT.LST", "ALT.ZIP\n");
  Build("AREA a\r\nAREA b\r\nAREA c lists\\alt.lst\r\nAREA missing\r\n");
  EXPECT_EQ(dir_.Read("$FILES.TMP"),
            "PKZ204G.EXE AA\r\nA.ZIP AA\r\nFOO.ZIP AA\r\nBAR.ZIP AA\r\nBAR.ZIP AA\r\n"
            "TABBED.ZIP AA\r\n----- AA\r\nLAST.ZIP AA\r\nLAST.ZIP AB\r\nALT.ZIP AC\r\n");
  EXPECT_EQ(RunTotals.TotalFiles, 10);
  EXPECT_EQ(RunTotals.TotalDirectories, 4);
  EXPECT_EQ(RunTotals.NextAreaIndex, 4);
}

TEST_F(AreaList, RefusesTooManyAreasForTheCodes) {
  // Runs in-process death tests: the stop ends the program with 99.
  std::string list;
  for (int i = 0; i <= kMaxAreas; ++i) list += "AREA X" + std::to_string(i) + "\r\n";
  dir_.Write("AREAS.CFG", list);
  EXPECT_EXIT(CheckAreas(), testing::ExitedWithCode(99), "");
  dir_.Write("AREAS.CFG", ";AREA C:\\X\r\n");
  EXPECT_EXIT(CheckAreas(), testing::ExitedWithCode(99), "");
}

}  // namespace
