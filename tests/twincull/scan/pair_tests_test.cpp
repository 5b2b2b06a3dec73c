/*
 * Tests the pair test the scan applies: NamesMatchIgnoringVersion on name pairs, then IsDupePair
 * on file-list lines over a board with areas A, B and C built in a temporary directory. Tests
 * switch RunOptions flags between calls to show which test decides each pair. Read faults run in a
 * child process with a fault hook, and file-system links show that one file reached by two paths
 * is never a pair.
 */
#include "twincull/scan/pair_tests.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "common/strings.h"
#include "tests/support/board.h"
#include "tests/support/fault_hook.h"
#include "tests/support/fault_runs.h"
#include "tests/support/table.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

TEST(NamesMatchIgnoringVersion, FollowsItsRules) {
  struct Case {
    const char* first;
    const char* second;
    bool match;
  };
  // The table fixes the exact results, including that an empty name or a name that is only an
  // extension never matches.
  const Case cases[] = {
      {"DISK1.ZIP", "DISK2.ZIP", false}, {"GAMEA.ZIP", "GAMEB.ZIP", false},
      {"DISK1.ZIP", "DISK3.ZIP", true},  {"DISK2.ZIP", "DISK1.ZIP", true},
      {"PKZ204G.EXE", "PKZ110.EXE", true}, {"FOO12B.ZIP", "FOO1A.ZIP", true},
      {"FOO.A01", "FOO.A02", true},      {"FOO12A.", "FOO3.", true},
      {"", "FOO.ZIP", false},            {"FOO.ZIP", "", false},
      {".A", ".B", false},               {"FOO.ZIP", "BAR.ZIP", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesMatchIgnoringVersion(c.first, c.second), c.match) << c.first << " / " << c.second;
  }
}

class PairTest : public BoardTest {
 protected:
  // Every test gets the three areas A, B and C, which the files are written into.
  void SetUp() override {
    BoardTest::SetUp();
    Build("AREA A\r\nAREA B\r\nAREA C\r\n");
  }
};

// The pair test on two file-list lines, as the scan reads them.
bool IsPair(const ShortString& first, const ShortString& second) {
  return IsDupePair(ParseListLine(first), ParseListLine(second));
}

TEST_F(PairTest, AppliesTheTestsInOrder) {
  dir_.Write("A/FIRE.TXT", "same");
  dir_.Write("B/FIRE.ASC", "same");
  dir_.Write("A/READ", "x");
  dir_.Write("B/README", "x");
  dir_.Write("A/FOO12A.ZIP", "1");
  dir_.Write("B/FOO3.ARJ", "1");
  // A line compared with itself is no pair.
  EXPECT_FALSE(IsPair("FIRE.TXT AA", "FIRE.TXT AA"));
  // With CheckExt off, names differing only in extension pair, while READ and README do not.
  EXPECT_TRUE(IsPair("FIRE.TXT AA", "FIRE.ASC AB"));
  EXPECT_FALSE(IsPair("READ AA", "README AB"));
  RunOptions.NoNums = true;
  // With NoNums, FOO12A and FOO3 match as names; CheckExt then rejects both this pair and the FIRE
  // pair.
  EXPECT_TRUE(IsPair("FOO12A.ZIP AA", "FOO3.ARJ AB"));
  RunOptions.CheckExt = true;
  EXPECT_FALSE(IsPair("FOO12A.ZIP AA", "FOO3.ARJ AB"));
  EXPECT_FALSE(IsPair("FIRE.TXT AA", "FIRE.ASC AB"));
}

TEST_F(PairTest, SizeDateAndContentTests) {
  RunOptions.CheckSize = RunOptions.SameDate = RunOptions.CompareFiles = true;
  // Both missing: 0 equals 0 and "00-00-0000" equals itself, but missing files are never identical.
  RunOptions.CompareFiles = false;
  EXPECT_TRUE(IsPair("GONE.ZIP AA", "GONE.ZIP AB"));
  RunOptions.CompareFiles = true;
  EXPECT_FALSE(IsPair("GONE.ZIP AA", "GONE.ZIP AB"));
  dir_.Write("A/EMPTY.TXT", "");
  dir_.Write("B/EMPTY.TXT", "");
  // Two empty files that both exist count as identical.
  EXPECT_TRUE(IsPair("EMPTY.TXT AA", "EMPTY.TXT AB"));
  dir_.Write("A/PART.ZIP", "abc");
  dir_.Write("B/PART.ZIP", "abcd");
  // With CheckSize off, different lengths still fail the content test, in either order.
  RunOptions.CheckSize = false;
  EXPECT_FALSE(IsPair("PART.ZIP AA", "PART.ZIP AB"));
  EXPECT_FALSE(IsPair("PART.ZIP AB", "PART.ZIP AA"));
  std::string big(5000, 'x');
  dir_.Write("A/BIG.ZIP", big);
  // A difference at byte 4500 of 5000 is still found, and C's copy equals B's changed copy.
  big[4500] = 'y';
  dir_.Write("B/BIG.ZIP", big);
  EXPECT_FALSE(IsPair("BIG.ZIP AA", "BIG.ZIP AB"));
  dir_.Write("C/BIG.ZIP", big);
  EXPECT_TRUE(IsPair("BIG.ZIP AB", "BIG.ZIP AC"));
}

TEST_F(PairTest, CopiesThatCannotBeReadAreNotIdentical) {
  RunOptions.CompareFiles = true;
  // A device is never read (it could go on for ever or wait for a key).
  for (const char* area : {"A", "B"}) std::filesystem::create_directories(dir_.path() / area);
  std::filesystem::create_symlink("/dev/zero", dir_.path() / "A/ZERO.DAT");
  std::filesystem::create_symlink("/dev/null", dir_.path() / "B/ZERO.DAT");
  EXPECT_FALSE(IsPair("ZERO.DAT AA", "ZERO.DAT AB"));
  // A listed name with a wildcard is no file to read.
  dir_.Write("A/X.ZIP", "x");
  dir_.Write("B/X.ZIP", "x");
  EXPECT_FALSE(IsPair("*.ZIP AA", "*.ZIP AB"));
  EXPECT_TRUE(IsPair("X.ZIP AA", "X.ZIP AB"));
}

TEST_F(PairTest, ACopyThatFailsToReadEndsTheRunNamingIt) {
  RunOptions.CompareFiles = true;
  dir_.Write("A/X.ZIP", "x");
  dir_.Write("B/X.ZIP", "x");
  // The first copy's first read; the second copy's first (the first copy took two: its byte, its
  // end).
  const TestCase<int, std::string> cases[] = {
      {1, "100 on read \"A\\X.ZIP\"\n"},
      {3, "100 on read \"B\\X.ZIP\"\n"},
  };
  // A read fault ends the child with its code, 100 here, and a message naming the copy; the text
  // from " on " is compared, or nothing if it is absent.
  CheckTable(cases, [&](int failRead) {
    ChildRun run = RunInChild([&] {
      int reads = 0;
      ScopedFaultHook hook([&](std::string_view op) {
        // Fails only the failRead-th read; every other operation goes through.
        return op == "read" && ++reads == failRead ? dos::kReadError : 0;
      });
      IsPair("X.ZIP AA", "X.ZIP AB");
      return 0;
    });
    std::string out = dir_.Read("OUT");
    return std::to_string(run.exitCode) + out.substr(std::min(out.find(" on "), out.size()));
  });
}

TEST_F(PairTest, OneFileReachedTwiceIsNoPair) {
  dir_.Write("A/FOO.ZIP", "data");
  std::filesystem::remove_all(dir_.path() / "B");
  // B becomes a link to A, so both lines reach the same FOO.ZIP.
  std::filesystem::create_directory_symlink(dir_.path() / "A", dir_.path() / "B");
  dir_.Write("C/BAR.ZIP", "data");
  // A hard link puts C's BAR.ZIP into A as well, one file under two areas.
  ASSERT_EQ(link((dir_.path() / "C/BAR.ZIP").c_str(), (dir_.path() / "A/BAR.ZIP").c_str()), 0);
  RunOptions.CompareFiles = true;
  EXPECT_FALSE(IsPair("FOO.ZIP AA", "FOO.ZIP AB"));
  EXPECT_FALSE(IsPair("BAR.ZIP AA", "BAR.ZIP AC"));
}

}  // namespace
