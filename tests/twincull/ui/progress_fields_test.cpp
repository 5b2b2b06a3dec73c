#include "twincull/ui/progress_fields.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "twincull/run/run_totals.h"

namespace {

TEST(ProgressFields, APercentageShorterThanTheOneBeforeLeavesNoDigitBehind) {
  platform::HeadlessConsole console;
  ResetRunTotals();
  ShowMessageArea();
  ShowScanCounters(true);
  EXPECT_EQ(console.Screen().Text(75, 3, 3), "0  ");
  struct Step {
    int duplicates, linesRead;
    const char* shown;
  };
  for (Step step :
       {Step{47, 100, "47 "}, Step{2, 100, "2  "}, Step{100, 100, "100"}, Step{5, 100, "5  "}}) {
    RunTotals.DuplicatesDeleted = step.duplicates;
    RunTotals.LinesRead = step.linesRead;
    ShowScanCounters(false);
    EXPECT_EQ(console.Screen().Text(75, 3, 3), step.shown) << step.duplicates;
  }
  // The message area and its cursor are as they were.
  EXPECT_EQ(platform::CurrentWindow().left, 2);
  EXPECT_EQ(platform::WhereY(), 1);
}

}  // namespace
