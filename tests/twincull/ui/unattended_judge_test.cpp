/*
 * Tests the judge that settles a duplicate pair with no keys, steered by RunOptions.DeleteFirst
 * and RenameInstead. The fixture puts FOO.ZIP in ONE and TWO but gives TWO's list no entry for it.
 * Decide runs the judge on the two copies and keeps what it wrote to the screen as text. Each case
 * checks the verdict, the screen, the log and the count of duplicates deleted. Once a confirmed
 * exit is set, the judge returns kStop and acts on nothing.
 */
#include "twincull/ui/unattended_judge.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/board.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

using Verdict = ScanJudge::Verdict;

// FOO.ZIP in ONE and TWO; TWO's list has no entry for it.
class UnattendedJudgeTest : public BoardTest {
 protected:
  // Called again before each case, to rewrite the copies that the previous case removed or renamed
  // and to empty T.LOG.
  void SetUp() override {
    BoardTest::SetUp();
    dir_.Write("ONE/FILES.BBS", "FOO.ZIP one\r\n");
    dir_.Write("TWO/FILES.BBS", "BAR.ZIP two\r\n");
    dir_.Write("ONE/FOO.ZIP", "one");
    dir_.Write("TWO/FOO.ZIP", "two");
    Build("AREA ONE\r\nAREA TWO\r\n");
    dir_.Write("T.LOG", "");
  }
  Verdict Decide() {
    Verdict verdict{};
    // The verdict leaves the lambda through its reference capture; Screen returns only the text
    // shown.
    screen_ = Screen([&] {
      verdict = UnattendedJudge().Decide(ParseListLine("FOO.ZIP AA"), ParseListLine("FOO.ZIP AB"));
    });
    return verdict;
  }
  std::string screen_;
};

TEST_F(UnattendedJudgeTest, LogsThePairThenShowsAndLogsTheCopyThatGoesThenWhatBecameOfIt) {
  struct Case {
    const char* name;
    bool deleteFirst, renameInstead, bothLocked;
    Verdict verdict;
    std::string screen, log;
    int32_t deleted;  // a run that removes counts the copies that went
  };
  const std::string kPair = "FOO.ZIP AA = FOO.ZIP AB\r\n";
  // Without DeleteFirst the second copy goes. TWO's list has no FOO.ZIP entry, so "Description not
  // found" appears on both screen and log. Renaming to FOO!.ZIP also counts as one copy gone.
  const Case cases[] = {
      {"second removed", false, false, false, Verdict::kFirstStays,
       "Removing: TWO\\FOO.ZIP\nDescription not found for TWO\\FOO.ZIP\n",
       kPair + "Removing: TWO\\FOO.ZIP\r\nDelete: TWO\\FOO.ZIP\r\nKillDesc(FOO.ZIP,TWO\\)\r\n"
               "Description not found for TWO\\FOO.ZIP\r\n",
       1},
      {"first removed", true, false, false, Verdict::kFirstGoes, "Removing: ONE\\FOO.ZIP\n",
       kPair + "Removing: ONE\\FOO.ZIP\r\nDelete: ONE\\FOO.ZIP\r\nKillDesc(FOO.ZIP,ONE\\)\r\n", 1},
      {"first renamed", true, true, false, Verdict::kFirstGoes, "Renaming: ONE\\FOO.ZIP\n",
       kPair + "Renaming: ONE\\FOO.ZIP\r\nRename: ONE\\FOO.ZIP to FOO!.ZIP\r\n"
               "RenameInDesc(FOO.ZIP,FOO!.ZIP,ONE\\)\r\n",
       1},
      // Nothing can go: the pair is logged and the report says why, the screen nothing.
      {"both locked", false, false, true, Verdict::kFirstStays, "", kPair, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    RunOptions.DeleteFirst = test.deleteFirst;
    RunOptions.RenameInstead = test.renameInstead;
    if (test.bothLocked) {
      // With both copies read-only, neither can go: the verdict is kFirstStays and nothing is
      // counted.
      chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0444);
      chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0444);
    }
    EXPECT_EQ(Decide(), test.verdict);
    EXPECT_EQ(screen_, test.screen);
    EXPECT_EQ(Log(), test.log);
    EXPECT_EQ(RunTotals.DuplicatesDeleted, test.deleted);
    // Makes both copies writable again so the next case's SetUp can overwrite them.
    chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0644);
    chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0644);
  }
}

TEST_F(UnattendedJudgeTest, AfterAConfirmedExitThePairStopsTheScanUndecided) {
  // This stands for the user having confirmed an exit earlier in the run.
  RunTotals.Aborted = true;
  EXPECT_EQ(Decide(), Verdict::kStop);
  EXPECT_EQ(screen_, "");
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 0);
  EXPECT_TRUE(dir_.Exists("ONE/FOO.ZIP") && dir_.Exists("TWO/FOO.ZIP"));
}

}  // namespace
