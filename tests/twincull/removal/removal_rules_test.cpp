#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/support/board.h"
#include "tests/support/table.h"
#include "twincull/filelist/areas.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/description_lookup.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/outcome_report.h"
#include "twincull/ui/show_outcome.h"

namespace {

const std::string k32(32, ' ');
const std::string k31(31, ' ');
const std::string kLong = "A.ZIP " + std::string(300, 'x');

class KillDescTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    dir_.Write("ONE/FILES.BBS", "");
    Build("AREA ONE\r\n");
  }
  // Runs KillDesc of FOO.ZIP on the list; answers the list afterwards.
  std::string Kill(const std::string& list) {
    dir_.Write("ONE/FILES.BBS", list);
    screen_ = Screen([] { ReportNote(KillDesc(ParseListLine("FOO.ZIP AA")).PutInPlace()); });
    return dir_.Read("ONE/FILES.BBS");
  }
  // Removes FOO.ZIP through DeleteDupe.
  void Remove(const std::string& list) {
    dir_.Write("ONE/FILES.BBS", list);
    dir_.Write("ONE/FOO.ZIP", "foo");
    screen_ = Screen([] { ShowOutcome(DeleteDupe(ParseListLine("FOO.ZIP AA"))); });
  }
  std::string screen_;
};

TEST_F(KillDescTest, EntryAndItsContinuationLinesLeaveEveryOtherByteStays) {
  // A list's bytes before and after.
  const TestCase<std::string, std::string> cases[] = {
      // entry as last line
      {"A.ZIP a\r\nFOO.ZIP foo\r\n", "A.ZIP a\r\n"},
      // last continuation ends the list
      {"A.ZIP a\r\nFOO.ZIP foo\r\n | more", "A.ZIP a\r\n"},
      // empty line ends the entry
      {"FOO.ZIP foo\r\n\r\n | orphan\r\nB.ZIP\r\n", "\r\n | orphan\r\nB.ZIP\r\n"},
      // Offset 32 against 31 spaces
      {"FOO.ZIP foo\r\n" + k32 + "x\r\n" + k31 + "y\r\n", k31 + "y\r\n"},
      // a line of exactly Offset spaces
      {"FOO.ZIP foo\r\n" + k32 + "\r\nB.ZIP\r\n", "B.ZIP\r\n"},
      // plus, arrow and bar rules
      {"FOO.ZIP foo\r\n+p\r\n +p\r\n>a\r\n >a\r\n" + k31 + "| bar\r\n   > a\r\n  +two\r\nB.ZIP\r\n",
       "  +two\r\nB.ZIP\r\n"},
      // bar joined to its text
      {"FOO.ZIP foo\r\n |joined\r\n", " |joined\r\n"},
      // lower-case entry found
      {"foo.zip lower\r\n | c\r\nB.ZIP\r\n", "B.ZIP\r\n"},
      // every spelling of the name goes
      {"foo.zip l\r\nFOO.ZIP u\r\nB.ZIP\r\n", "B.ZIP\r\n"},
      // a TAB joins name and text
      {"FOO.ZIP\tdesc\r\nFOO.ZIP real\r\n", "FOO.ZIP\tdesc\r\n"},
      // a name listed twice goes twice, each entry with its continuation lines
      {"FOO.ZIP 1\r\n | c1\r\nB.ZIP\r\nFOO.ZIP 2\r\n | c2\r\n", "B.ZIP\r\n"},
      // long lines carried whole
      {kLong + "\r\nFOO.ZIP x\r\n" + k32 + kLong + "\r\n" + kLong, kLong + "\r\n" + kLong},
      // a Linux list keeps LF
      {"A.ZIP a\nFOO.ZIP foo\n | c\nB.ZIP b\n", "A.ZIP a\nB.ZIP b\n"},
      // a last line without a line end keeps none
      {"A.ZIP a\nFOO.ZIP foo\nB.ZIP b", "A.ZIP a\nB.ZIP b"},
      // the entry held the only line end
      {"FOO.ZIP foo\nB.ZIP b", "B.ZIP b"},
      // an indented line naming the file is no entry
      {"BAR.ZIP bar\r\n" + k32 +
           "FOO.ZIP is needed to run this\r\n | more\r\nFOO.ZIP foo\r\n | c\r\nB.ZIP\r\n",
       "BAR.ZIP bar\r\n" + k32 + "FOO.ZIP is needed to run this\r\n | more\r\nB.ZIP\r\n"},
      // an indented entry alone is none
      {"A.ZIP a\r\n FOO.ZIP foo\r\n", "A.ZIP a\r\n FOO.ZIP foo\r\n"},
      // a TAB-indented line naming the file is no entry
      {"BAR.ZIP bar\r\n\t\tFOO.ZIP is needed\r\nFOO.ZIP foo\r\n",
       "BAR.ZIP bar\r\n\t\tFOO.ZIP is needed\r\n"},
      // mixed line ends and blank lines kept
      {"\r\nA.ZIP a\n\r\nFOO.ZIP f\r\nB\r", "\r\nA.ZIP a\n\r\nB\r"},
      // end-of-text mark and what follows kept
      {"A.ZIP a\r\nFOO.ZIP f\r\n\x1A junk\r\n", "A.ZIP a\r\n\x1A junk\r\n"},
  };
  CheckTable(cases, [this](const std::string& before) {
    std::string after = Kill(before);
    EXPECT_FALSE(dir_.Exists("$$FILES.TMP"));
    return after;
  });
}

TEST_F(KillDescTest, ListWithoutTheEntryKeepsEveryByte) {
  EXPECT_EQ(Kill("A.ZIP a\r\nFOO.ZIPX b"), "A.ZIP a\r\nFOO.ZIPX b");
  EXPECT_NE(screen_.find("Description not found for ONE\\FOO.ZIP"), std::string::npos) << screen_;
  EXPECT_NE(Log().find("Description not found for ONE\\FOO.ZIP\r\n"), std::string::npos);
}

TEST_F(KillDescTest, NukedRecordsPathEntryAndContinuationLinesInOrder) {
  RunOptions.TempArea = "HOLD\\";
  dir_.Write("HOLD/KEEP", "");
  Remove("A.ZIP a\r\nFOO.ZIP  the entry\r\n | one\r\n" + k32 + "two\r\nB.ZIP b\r\n");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"),
            "ONE\\FOO.ZIP\r\nFOO.ZIP  the entry\r\n | one\r\n" + k32 + "two\r\n");
  // A name listed twice: both entries, in list order.
  EraseFile("HOLD\\NUKED");
  EraseFile("HOLD\\FOO.ZIP");
  Remove("FOO.ZIP  first\r\n | one\r\nB.ZIP b\r\nfoo.zip  again\r\n");
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), "B.ZIP b\r\n");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"),
            "ONE\\FOO.ZIP\r\nFOO.ZIP  first\r\n | one\r\nfoo.zip  again\r\n");
  // No entry, or no list at all: only the path line, so that the held copy has its record.
  EraseFile("HOLD\\NUKED");
  EraseFile("HOLD\\FOO.ZIP");
  Remove("A.ZIP a\r\n");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), "ONE\\FOO.ZIP\r\n");
  EraseFile("HOLD\\NUKED");
  EraseFile("HOLD\\FOO.ZIP");
  dir_.Write("ONE/FOO.ZIP", "foo");
  std::filesystem::remove(dir_.path() / "ONE/FILES.BBS");
  screen_ = Screen([] { ShowOutcome(DeleteDupe(ParseListLine("FOO.ZIP AA"))); });
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), "ONE\\FOO.ZIP\r\n");
  EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), "foo");
  EXPECT_NE(screen_.find("Unable to open ONE\\FILES.BBS"), std::string::npos) << screen_;
  EXPECT_NE(Log().find("KillDesc(FOO.ZIP,ONE\\)\r\nUnable to open ONE\\FILES.BBS\r\n"),
            std::string::npos);
  // A file already gone: its entry goes, and nothing is held or recorded.
  EraseFile("HOLD\\NUKED");
  dir_.Write("ONE/FILES.BBS", "FOO.ZIP gone\r\n");
  screen_ = Screen([] { ShowOutcome(DeleteDupe(ParseListLine("FOO.ZIP AA"))); });
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), "");
  EXPECT_FALSE(dir_.Exists("HOLD/NUKED"));
}

TEST_F(KillDescTest, AlternateListIsRewrittenInItsOwnPlace) {
  dir_.Write("LISTS/GAMES.LST", "FOO.ZIP f\r\nB.ZIP b\r\n");
  dir_.Write("TWO/FOO.ZIP", "x");
  Build("AREA ONE\r\nAREA TWO LISTS\\GAMES.LST\r\n");
  Screen([] { ReportNote(KillDesc(ParseListLine("FOO.ZIP AB")).PutInPlace()); });
  EXPECT_EQ(dir_.Read("LISTS/GAMES.LST"), "B.ZIP b\r\n");
  EXPECT_FALSE(dir_.Exists("TWO/FILES.BBS"));
}

class LookupTest : public KillDescTest {
 protected:
  std::vector<std::string> Lookup(const std::string& list, const std::string& name = "FOO.ZIP") {
    dir_.Write("ONE/FILES.BBS", list);
    LookupDescription(ParseListLine(name + " AA"));
    std::vector<std::string> filled;
    for (const ShortString& line : DescriptionLines) {
      if (!line.empty()) filled.push_back(line);
    }
    return filled;
  }
};

TEST_F(LookupTest, DescriptionLinesFollowTheListRules) {
  using Lines = std::vector<std::string>;
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += " | " + std::to_string(i) + "\r\n";
  // A list; the description lines it gives FOO.ZIP.
  const TestCase<std::string, Lines> cases[] = {
      // name field of 12
      {"FOO.ZIP     Text  \r\n |  more  \r\n   > arrow\r\nB.ZIP\r\n",
       {"Text  ", "|  more", "> arrow"}},
      // name followed by one space
      {"FOO.ZIP Text\r\n", {}},
      // lower-case entry
      {"foo.zip     lower\r\n", {"lower"}},
      // second entry adds below
      {"FOO.ZIP     a\r\nB.ZIP\r\nFOO.ZIP     b\r\n", {"a", "b"}},
      // the line ending an entry is no match
      {"FOO.ZIP     a\r\nFOO.ZIP     b\r\n", {"a"}},
      // nine lines at most
      {"FOO.ZIP     a\r\n" + ten, {"a", "| 0", "| 1", "| 2", "| 3", "| 4", "| 5", "| 6", "| 7"}},
      // a bare name
      {"FOO.ZIP\r\n | c\r\n", {"| c"}},
      // an indented line is no entry
      {k32 + "FOO.ZIP     x\r\n", {}},
      // 78 characters
      {"FOO.ZIP     " + std::string(100, 'd') + "\r\n", {std::string(78, 'd')}},
  };
  CheckTable(cases, [this](const std::string& list) { return Lookup(list); });
  std::filesystem::remove(dir_.path() / "ONE/FILES.BBS");
  LookupDescription(ParseListLine("FOO.ZIP AA"));
  EXPECT_EQ(DescriptionLines[0], "");
}

}  // namespace
