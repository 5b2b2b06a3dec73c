// Every file operation of a removal and of a rename, failed or killed in turn: afterwards
// nothing is lost, every entry names a file, and a failure the run survives has been shown
// with its DOS error; once the next run has started, no list waits, every list names only files
// that are there and every held copy has its record.
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dos_fs.h"
#include "tests/support/board.h"
#include "tests/support/fault_hook.h"
#include "tests/support/fault_runs.h"
#include "tests/support/list_check.h"
#include "tests/support/next_start.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/show_outcome.h"

namespace {

const std::string kList = "A.ZIP a\r\nFOO.ZIP foo\r\n | more\r\nB.ZIP b\r\n\x1A";
const std::string kListAfterRemoval = "A.ZIP a\r\nB.ZIP b\r\n\x1A";
const std::string kListAfterRename = "A.ZIP a\r\nFOO!.ZIP     foo\r\n | more\r\nB.ZIP b\r\n\x1A";
const std::string kContent(20000, 'z');
const std::string kOlderHeld = "an older held copy";
const std::string kOlderRecord = "X:\\OLD\\FOO.ZIP\r\nFOO.ZIP older\r\n";
const std::string kRecord = "ONE\\FOO.ZIP (held as FOO~1.ZIP)\r\nFOO.ZIP foo\r\n | more\r\n";
constexpr int kKilled = 137;

struct StepHook {
  int failAt = 0;
  int error = 0;
  bool kill = false;
  int calls = 0;
};

int Step(StepHook& hook) {
  if (++hook.calls != hook.failAt) return 0;
  if (hook.kill) _exit(kKilled);
  return hook.error;
}

enum class Action { kDelete, kHold, kRename };

const char* ActionName(Action action) {
  return action == Action::kDelete ? "Delete" : action == Action::kHold ? "Hold" : "Rename";
}

void PrintTo(Action action, std::ostream* out) {
  *out << ActionName(action);
}

class FaultStepTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ResetBoard();
    Build("AREA ONE\r\n");
  }

  void ResetBoard() {
    for (const char* stale : {"ONE", "HOLD", "$$FILES.TMP", "T.LOG", "OUT"}) {
      std::filesystem::remove_all(dir_.path() / stale);
    }
    dir_.Write("ONE/FILES.BBS", kList);
    dir_.Write("ONE/FOO.ZIP", kContent);
    dir_.Write("ONE/A.ZIP", "a");
    dir_.Write("ONE/B.ZIP", "b");
    dir_.Write("HOLD/FOO.ZIP", kOlderHeld);
    dir_.Write("HOLD/NUKED", kOlderRecord);
    dir_.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\nAREA ONE\r\n");
    chmod((dir_.path() / "ONE/FILES.BBS").c_str(), 0640);
  }

  // Runs the action in a child with the hook.
  static ChildRun ActInChild(Action action, StepHook hook) {
    return RunInChild([action, &hook] {
      RunOptions.TempArea = action == Action::kHold ? "HOLD\\" : "";
      {
        ScopedFaultHook steps([&hook](std::string_view) { return Step(hook); });
        FileListLine file = ParseListLine("FOO.ZIP AA");
        ShowOutcome(action == Action::kRename ? RenameWithoutAsking(file) : DeleteDupe(file));
      }
      return hook.calls;
    });
  }

  // Checks that nothing was lost, and that a failure was shown with its DOS error.
  void CheckNothingLost(Action action, int exitCode, int error, bool killed,
                        const std::string& where) {
    std::string list = dir_.Read("ONE/FILES.BBS");
    std::string out = dir_.Read("OUT");
    EXPECT_EQ(Mode("ONE/FILES.BBS"), 0640u) << where;
    // A held copy is never replaced.
    EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), kOlderHeld) << where;
    bool done;
    if (action == Action::kRename) {
      bool old = dir_.Exists("ONE/FOO.ZIP"), renamed = dir_.Exists("ONE/FOO!.ZIP");
      EXPECT_NE(old, renamed) << where;
      EXPECT_EQ(dir_.Read(old ? "ONE/FOO.ZIP" : "ONE/FOO!.ZIP"), kContent) << where;
      EXPECT_TRUE(list == kList || list == kListAfterRename) << where << ": " << list;
      if (old) {
        EXPECT_EQ(list, kList) << where;
      }
      done = renamed && list == kListAfterRename;
    } else {
      bool inArea = dir_.Exists("ONE/FOO.ZIP");
      std::string nuked = dir_.Read("HOLD/NUKED");
      EXPECT_TRUE(nuked == kOlderRecord || nuked == kOlderRecord + kRecord)
          << where << ": " << nuked;
      if (inArea) {
        EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent) << where;
        EXPECT_EQ(list, kList) << where;  // a file that stays keeps its entry
      } else {
        EXPECT_TRUE(list == kList || list == kListAfterRemoval) << where << ": " << list;
      }
      if (action == Action::kHold && !inArea) {
        // Held, and recorded before it moved.
        EXPECT_EQ(dir_.Read("HOLD/FOO~1.ZIP"), kContent) << where;
        EXPECT_EQ(nuked, kOlderRecord + kRecord) << where;
      }
      // A failure the run survives takes the record back with the copy.
      if (inArea && !killed) {
        EXPECT_EQ(nuked, kOlderRecord) << where;
        EXPECT_FALSE(dir_.Exists("HOLD/FOO~1.ZIP")) << where;
      }
      if (action == Action::kDelete) {
        EXPECT_EQ(nuked, kOlderRecord) << where;
      }
      done = !inArea && list == kListAfterRemoval;
    }
    CheckEveryEntryNamesAFile(action, exitCode, error, killed, where);
    if (killed) return;
    // Only a new list that could not take its place after its file went waits on.
    bool told = out.find("Unable to replace ONE\\FILES.BBS (DOS error") != std::string::npos;
    for (const char* dir : {"ONE", "HOLD"}) {
      for (auto& entry : std::filesystem::directory_iterator(dir_.path() / dir)) {
        std::string name = entry.path().filename().string();
        bool waiting = told && dir == std::string("ONE") && name.starts_with("$$TWINCULL-");
        EXPECT_FALSE(name.starts_with("$$") && !waiting) << where << ": " << name;
      }
    }
    if (exitCode == error) {
      EXPECT_NE(out.find("I/O error " + std::to_string(error)), std::string::npos)
          << where << ": " << out;
    } else if (!done) {
      EXPECT_NE(out.find("(DOS error " + std::to_string(error)), std::string::npos)
          << where << ": " << out;
    }
  }

  // Every entry names a file that is there, so no file the run took away keeps an entry. The
  // one window left is the list's own rename after the file went: a run cut off there (killed,
  // or stopped by a fatal error) or told that the list could not be replaced leaves the list as
  // it was; a killed or told run leaves the new list waiting beside it.
  void CheckEveryEntryNamesAFile(Action action, int exitCode, int error, bool killed,
                                 const std::string& where) {
    std::vector<std::string> orphans =
        EntriesWithoutFiles(dir_.path() / "ONE/FILES.BBS", dir_.path() / "ONE");
    if (orphans.empty()) return;
    std::string newList = action == Action::kRename ? kListAfterRename : kListAfterRemoval;
    bool stopped = exitCode == error && action != Action::kRename;
    bool told =
        action != Action::kRename &&
        dir_.Read("OUT").find("Unable to replace ONE\\FILES.BBS (DOS error") != std::string::npos;
    EXPECT_TRUE(killed || stopped || told) << where << ": " << orphans.front() << " has no file";
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList) << where;
    if (killed || told) {
      EXPECT_EQ(WaitingLists(dir_.path() / "ONE"), std::vector<std::string>{newList}) << where;
    }
  }

  // Nothing is lost once the next run has started either: the file's bytes are in its area or
  // held.
  void CheckAfterNextStart(Action action, NextStartFindings& found, const std::string& where) {
    found.StartAndCount(TWINCULL_BIN, dir_.path() / "ONE", dir_.path() / "HOLD", where);
    bool kept = false;
    for (const char* place : {"ONE/FOO.ZIP", "ONE/FOO!.ZIP", "HOLD/FOO~1.ZIP"}) {
      kept = kept || (dir_.Exists(place) && dir_.Read(place) == kContent);
    }
    EXPECT_TRUE(kept || action == Action::kDelete) << where << ": the file is lost";
  }

  // Steps the fault over every file operation the action makes; answers how many.
  int StepOverEveryCall(Action action, int error, bool killed, NextStartFindings& found) {
    ResetBoard();
    StepHook counting;
    counting.failAt = -1;
    int total = ActInChild(action, counting).calls;
    EXPECT_GT(total, 10);
    for (int n = 1; n <= total; ++n) {
      ResetBoard();
      StepHook hook{n, error, killed};
      int exitCode = ActInChild(action, hook).exitCode;
      if (killed) {
        EXPECT_EQ(exitCode, kKilled);
      }
      std::string where = "call " + std::to_string(n) + " of " + std::to_string(total) +
                          ", error " + std::to_string(error) + (killed ? " (killed)" : "");
      CheckNothingLost(action, exitCode, error, killed, where);
      CheckAfterNextStart(action, found, where);
    }
    return total;
  }
};

class RemovalStepTest : public FaultStepTest, public testing::WithParamInterface<Action> {};

TEST_P(RemovalStepTest, EveryCallFailedOrKilled) {
  int injected = 0;
  NextStartFindings found;
  for (int error : {5, 101}) injected += StepOverEveryCall(GetParam(), error, false, found);
  injected += StepOverEveryCall(GetParam(), 0, true, found);
  found.Report(injected);
}

std::string StepName(const testing::TestParamInfo<Action>& param) {
  return ActionName(param.param);
}

INSTANTIATE_TEST_SUITE_P(Removal, RemovalStepTest,
                         testing::Values(Action::kDelete, Action::kHold, Action::kRename),
                         StepName);

}  // namespace
