#include "twincull/ui/progress_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "common/screen_areas.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "twincull/run/run_totals.h"

namespace {

TEST(ProgressFields, PercentageRoundsToTheNearestHalvesUp) {
  struct Case {
    int deleted, linesRead;
    const char* shown;
  };
  const Case cases[] = {
      {1, 3, "33"},  {2, 3, "67"}, {1, 8, "13"},  {1, 200, "1"},
      {1, 201, "0"}, {0, 7, "0"},  {3, 3, "100"}, {5, 7, "71"},
  };
  for (const Case& c : cases) {
    platform::HeadlessConsole console;
    ShowMessageArea();
    platform::GotoXY(4, 2);
    RunTotals.DuplicatesDeleted = c.deleted;
    RunTotals.LinesRead = c.linesRead;
    ShowScanCounters(false);
    std::string shown = console.Screen().Text(75, 3, 4);
    EXPECT_EQ(shown, std::string(c.shown) + std::string(4 - std::string(c.shown).size(), ' '))
        << c.deleted << "/" << c.linesRead;
    EXPECT_EQ(platform::CurrentWindow(), kMessageArea);
    EXPECT_EQ(platform::WhereX(), 4);
    EXPECT_EQ(platform::WhereY(), 2);
  }
  // At the start of the scan the field reads 0, whatever the counters hold.
  platform::HeadlessConsole console;
  ShowScanCounters(true);
  EXPECT_EQ(console.Screen().Text(75, 3, 2), "0 ");
}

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
