// The options screen's loop on a scripted terminal: every pass reads what came or waits for
// more, a press counts as one click however long its button stays down, and no click is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/mouse.h"
#include "tests/support/scripted_input.h"
#include "tests/support/table.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/options_dialog.h"

namespace {

int runsStarted = 0;
void CountRun() {
  ++runsStarted;
}

constexpr uint8_t kLeft = 1;
// The Report Only mark, and a label that is no mark.
constexpr int kReportColumn = 13, kReportRow = 18;
constexpr int kLabelColumn = 10, kLabelRow = 17;

TEST(OptionsKeyLoop, APressWithoutItsReleaseCountsOnceAndKeysStillAct) {
  // What the terminal sends, ending with ESC answered Y; whether Report Only (off at the start)
  // is on afterwards.
  using Script = void (*)(ScriptedInput&);
  const TestCase<Script, bool> cases[] = {
      // a press on a label, then ESC N ESC Y
      {[](ScriptedInput& in) {
         in.Press(10, kLeft, kLabelColumn, kLabelRow);
         in.Keys(20, "\x1b");
         in.Keys(30, "n");
         in.Keys(40, "\x1b");
         in.Keys(50, "y");
       },
       false},
      // a press on a mark: one toggle, however many keys follow
      {[](ScriptedInput& in) {
         in.Press(10, kLeft, kReportColumn, kReportRow);
         in.Keys(20, "\t\t\t\x1bn\x1by");
       },
       true},
      // press, release, press at once: two clicks
      {[](ScriptedInput& in) {
         in.Press(10, kLeft, kReportColumn, kReportRow);
         in.Release(10, kLeft);
         in.Press(10, kLeft, kReportColumn, kReportRow);
         in.Keys(20, "\x1by");
       },
       false},
      // a second press with no release between: two clicks
      {[](ScriptedInput& in) {
         in.Press(10, kLeft, kReportColumn, kReportRow);
         in.Press(11, kLeft, kReportColumn, kReportRow);
         in.Keys(20, "\x1by");
       },
       false},
      // a held press through the screen saver
      {[](ScriptedInput& in) {
         in.Press(10, kLeft, kLabelColumn, kLabelRow);
         in.Keys(20, "\t");
         in.Keys(5000, "x");
         in.Keys(5010, "\x1b");
         in.Keys(5020, "y");
       },
       false},
  };
  CheckTable(cases, [](Script script) {
    RunOptions = RunOptionsRecord{};
    RunOptions.Interactive = true;
    RunOptions.ReportOnly = false;
    runsStarted = 0;
    ScriptedInput input;
    MousePresent = true;
    script(input);
    EXPECT_NO_THROW(OptionsDialog({CountRun, CountRun}));
    EXPECT_TRUE(input.AllRead());
    EXPECT_EQ(runsStarted, 0);
    MousePresent = false;
    return RunOptions.ReportOnly;
  });
}

}  // namespace
