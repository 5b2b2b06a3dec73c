#include "twincull/removal/auto_resolve.h"

#include <sys/stat.h>
#include <time.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "tests/support/board.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

// Chooses the copy to go and acts on the choice, as the unattended scan does.
FileOutcome ChooseAndResolve(const std::string& first, const std::string& second) {
  FileListLine firstLine = ParseListLine(first), secondLine = ParseListLine(second);
  return AutoResolvePair(firstLine, secondLine, ChooseCopyToGo(firstLine, secondLine));
}

// One pair of FOO.ZIP, its report line written out.
void ResolveFoo() {
  ChooseAndResolve("FOO.ZIP AA", "FOO.ZIP AB");
  FlushReport();
}

// Today is 31 January 1997.
class AutoResolveTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RunOptions.ReportOnly = true;
    ReadAreas();
  }
  // Reads the areas afresh, as a run starts: their directories' ages are taken then.
  void ReadAreas() { Build("AREA ONE\r\nAREA TWO\r\n"); }

  // Two copies of FOO.ZIP with the given sizes and dates; answers the report line.
  std::string Resolve(int size1, int size2, int year1, int month1, int day1, int year2, int month2,
                      int day2) {
    dir_.Write("ONE/FOO.ZIP", std::string(static_cast<size_t>(size1), 'a'));
    dir_.Write("TWO/FOO.ZIP", std::string(static_cast<size_t>(size2), 'a'));
    SetFileDate(dir_.path() / "ONE/FOO.ZIP", year1, month1, day1);
    SetFileDate(dir_.path() / "TWO/FOO.ZIP", year2, month2, day2);
    EraseFile("R.RPT");
    ResolveFoo();
    return dir_.Read("R.RPT");
  }
};

const char* kFirstGoes = "ONE\\FOO.ZIP(";
const char* kSecondGoes = "TWO\\FOO.ZIP(";

TEST_F(AutoResolveTest, PreferencesKeepTheCopyTheyName) {
  struct Case {
    bool RunOptionsRecord::*preference;
    int y1, m1, d1, y2, m2, d2;
    const char* removed;
  };
  const Case cases[] = {
      {nullptr, 1996, 3, 1, 1996, 5, 1, kSecondGoes},
      {&RunOptionsRecord::DeleteFirst, 1996, 3, 1, 1996, 5, 1, kFirstGoes},
      // Keep Oldest keeps the earlier date, across a year end too.
      {&RunOptionsRecord::KeepOldest, 1996, 3, 1, 1996, 5, 1, kSecondGoes},
      {&RunOptionsRecord::KeepOldest, 1995, 12, 31, 1996, 1, 1, kSecondGoes},
      {&RunOptionsRecord::KeepOldest, 1996, 1, 1, 1995, 12, 31, kFirstGoes},
      {&RunOptionsRecord::KeepNewest, 1996, 3, 1, 1996, 5, 1, kFirstGoes},
      {&RunOptionsRecord::KeepNewest, 1995, 12, 31, 1996, 1, 1, kFirstGoes},
      {&RunOptionsRecord::KeepNewest, 1996, 5, 1, 1996, 5, 1, kSecondGoes},
  };
  for (const Case& c : cases) {
    RunOptions = RunOptionsRecord{};
    RunOptions.AreaListFile = "AREAS.CFG";
    RunOptions.ReportFile = "R.RPT";
    if (c.preference) RunOptions.*c.preference = true;
    std::string report = Resolve(10, 10, c.y1, c.m1, c.d1, c.y2, c.m2, c.d2);
    EXPECT_EQ(report.rfind(c.removed, 0), 0u) << report;
  }
}

TEST_F(AutoResolveTest, DirectoryPreferencesKeepTheOlderOrNewerArea) {
  dir_.Write("ONE/FOO.ZIP", "1");
  dir_.Write("TWO/FOO.ZIP", "1");
  SetFileDate(dir_.path() / "ONE", 1995, 12, 27);  // 401 days before today
  SetFileDate(dir_.path() / "TWO", 1997, 1, 1);    // 30 days before today
  ReadAreas();
  RunOptions.KeepOldestDir = true;
  ResolveFoo();
  RunOptions.KeepOldestDir = false;
  RunOptions.KeepNewestDir = true;
  ResolveFoo();
  std::string report = dir_.Read("R.RPT");
  EXPECT_EQ(report.find(kSecondGoes), 0u) << report;
  EXPECT_NE(report.find("\r\nONE\\FOO.ZIP("), std::string::npos) << report;
}

TEST_F(AutoResolveTest, DirectoryAgesStayAsTheRunFoundThem) {
  for (const char* file : {"ONE/X.ZIP", "TWO/X.ZIP", "ONE/Y.ZIP", "TWO/Y.ZIP"})
    dir_.Write(file, "1");
  SetFileDate(dir_.path() / "ONE", 1997, 1, 1);   // 30 days before today
  SetFileDate(dir_.path() / "TWO", 1996, 6, 14);  // 231 days
  RunOptions.ReportOnly = false;
  RunOptions.KeepNewestDir = true;
  ReadAreas();
  ChooseAndResolve("X.ZIP AA", "X.ZIP AB");
  ASSERT_FALSE(dir_.Exists("TWO/X.ZIP"));
  // Removing X.ZIP dated TWO anew; the run still judges it the older directory.
  ChooseAndResolve("Y.ZIP AA", "Y.ZIP AB");
  EXPECT_TRUE(dir_.Exists("ONE/Y.ZIP"));
  EXPECT_FALSE(dir_.Exists("TWO/Y.ZIP"));
}

TEST_F(AutoResolveTest, EmptyAndLockedCopies) {
  EXPECT_EQ(Resolve(0, 5, 1996, 1, 1, 1996, 1, 1).rfind(kFirstGoes, 0), 0u);
  EXPECT_EQ(Resolve(0, 0, 1996, 1, 1, 1996, 1, 1).rfind(kSecondGoes, 0), 0u);
  dir_.Write("ONE/FOO.ZIP", "12345");
  dir_.Write("TWO/FOO.ZIP", "123");
  SetFileDate(dir_.path() / "ONE/FOO.ZIP", 1996, 5, 17);
  SetFileDate(dir_.path() / "TWO/FOO.ZIP", 1996, 5, 17);
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0444);
  RunOptions.DeleteFirst = true;
  EraseFile("R.RPT");
  ResolveFoo();
  EXPECT_EQ(dir_.Read("R.RPT"),
            "TWO\\FOO.ZIP(3,05-17-1996) dupe of ONE\\FOO.ZIP(5,05-17-1996)\r\n");
  chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0444);
  ResetRunTotals();
  EraseFile("R.RPT");
  ResolveFoo();
  EXPECT_EQ(
      dir_.Read("R.RPT"),
      "ONE\\FOO.ZIP(5,05-17-1996) dupe of TWO\\FOO.ZIP(3,05-17-1996), but both are locked!\r\n");
  EXPECT_EQ(RunTotals.SpaceSaved, 0);
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 1);
  EXPECT_TRUE(dir_.Exists("ONE/FOO.ZIP"));
  EXPECT_TRUE(dir_.Exists("TWO/FOO.ZIP"));
}

TEST_F(AutoResolveTest, ReportOnlyCountsButChangesNothing) {
  Resolve(1234, 1234, 1996, 1, 1, 1996, 1, 1);
  EXPECT_EQ(RunTotals.SpaceSaved, 1234);
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 1);
  EXPECT_TRUE(dir_.Exists("TWO/FOO.ZIP"));
}

}  // namespace

namespace {

TEST_F(AutoResolveTest, AnswersWhatItChoseAndWhatBecameOfItAndShowsNothing) {
  RunOptions.ReportOnly = false;
  dir_.Write("ONE/FOO.ZIP", "1");
  dir_.Write("TWO/FOO.ZIP", "1");
  dir_.Write("TWO/FILES.BBS", "FOO.ZIP two\r\n");
  dir_.Write("T.LOG", "");
  FileListLine first = ParseListLine("FOO.ZIP AA"), second = ParseListLine("FOO.ZIP AB");
  AutoChoice choice = ChooseCopyToGo(first, second);
  EXPECT_EQ(choice, AutoChoice::kSecondGoes);
  FileOutcome outcome;
  EXPECT_EQ(Screen([&] { outcome = AutoResolvePair(first, second, choice); }), "");
  EXPECT_EQ(outcome.kind, FileOutcome::Kind::kRemoved);
  EXPECT_EQ(outcome.note.kind, OutcomeNote::Kind::kNone);
  // Only the removal's own steps are logged; the pair and the copy chosen are the caller's to tell.
  EXPECT_EQ(Log(), "Delete: TWO\\FOO.ZIP\r\nKillDesc(FOO.ZIP,TWO\\)\r\n");
  EXPECT_FALSE(dir_.Exists("TWO/FOO.ZIP"));

  // Both locked: nothing goes and nothing is noted.
  dir_.Write("TWO/FOO.ZIP", "1");
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0444);
  chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0444);
  first.LookAgain();
  second.LookAgain();
  choice = ChooseCopyToGo(first, second);
  EXPECT_EQ(choice, AutoChoice::kBothLocked);
  EXPECT_EQ(Screen([&] { outcome = AutoResolvePair(first, second, choice); }), "");
  EXPECT_EQ(outcome.kind, FileOutcome::Kind::kKept);
  EXPECT_EQ(outcome.note.kind, OutcomeNote::Kind::kNone);
  EXPECT_TRUE(dir_.Exists("ONE/FOO.ZIP") && dir_.Exists("TWO/FOO.ZIP"));
}

}  // namespace

namespace {

// A run that removes counts a copy once it went, and apart a copy that could not go; a --clean
// run's report says of each pair what became of the copy.
TEST_F(AutoResolveTest, ARunThatRemovesCountsWhatWentAndReportsItUnderClean) {
  const std::string pair = "TWO\\FOO.ZIP(5,05-17-1996) dupe of ONE\\FOO.ZIP(5,05-17-1996)";
  struct Case {
    const char* what;
    bool holdFolder, renameInstead, clean;
    int32_t deleted, notRemoved;
    int64_t saved;
    const char* reportStart;  // after the pair; empty: no report line
    const char* reportHas;
  };
  const Case cases[] = {
      {"held", true, false, true, 1, 0, 5, ", held in HOLD\\", ""},
      {"no holding folder", false, false, true, 0, 1, 0,
       ", not removed: Unable to move TWO\\FOO.ZIP to HOLD\\", "(DOS error 3: "},
      {"renamed", true, true, true, 1, 0, 0, ", renamed to FOO!.ZIP", ""},
      // Outside --clean a run that removes frames no report.
      {"no holding folder, options screen", false, false, false, 0, 1, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir_.path() / "HOLD");
    if (c.holdFolder) std::filesystem::create_directory(dir_.path() / "HOLD");
    dir_.Write("ONE/FOO.ZIP", "12345");
    dir_.Write("TWO/FOO.ZIP", "12345");
    dir_.Write("TWO/FILES.BBS", "FOO.ZIP two\r\n");
    SetFileDate(dir_.path() / "ONE/FOO.ZIP", 1996, 5, 17);
    SetFileDate(dir_.path() / "TWO/FOO.ZIP", 1996, 5, 17);
    UseBoardSettings();
    RunOptions.TempArea = "HOLD\\";
    RunOptions.RenameInstead = c.renameInstead;
    RunOptions.Clean = c.clean;
    EraseFile("R.RPT");
    ReadAreas();
    ResolveFoo();
    EXPECT_EQ(RunTotals.DuplicatesDeleted, c.deleted);
    EXPECT_EQ(RunTotals.CopiesNotRemoved, c.notRemoved);
    EXPECT_EQ(RunTotals.SpaceSaved, c.saved);
    std::string report = dir_.Exists("R.RPT") ? dir_.Read("R.RPT") : "";
    if (!c.reportStart) {
      EXPECT_EQ(report, "");
      continue;
    }
    if (c.reportHas[0] == '\0') {
      EXPECT_EQ(report, pair + c.reportStart + "\r\n");
    } else {
      EXPECT_TRUE(report.starts_with(pair + c.reportStart)) << report;
      EXPECT_NE(report.find(c.reportHas), std::string::npos) << report;
    }
  }

  // A first copy that stays meets the next copy of its name: it counts once.
  std::filesystem::remove_all(dir_.path() / "HOLD");
  UseBoardSettings();
  RunOptions.TempArea = "HOLD\\";
  RunOptions.DeleteFirst = true;
  ReadAreas();
  ResolveFoo();
  ResolveFoo();
  EXPECT_EQ(RunTotals.CopiesNotRemoved, 1);

  // Both copies locked: nothing went, and nothing failed.
  UseBoardSettings();
  dir_.Write("TWO/FOO.ZIP", "12345");
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0444);
  chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0444);
  ReadAreas();
  ResolveFoo();
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 0);
  EXPECT_EQ(RunTotals.CopiesNotRemoved, 0);
}

}  // namespace
