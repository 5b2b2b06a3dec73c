#include "twincull/ui/progress_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "common/screen_areas.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/table.h"
#include "twincull/run/run_totals.h"

namespace {

TEST(ProgressFields, PercentageRoundsToTheNearestHalvesUp) {
  // Duplicates deleted and lines read; the field's four cells.
  const TestCase<std::tuple<int, int>, const char*> cases[] = {
      {{1, 3}, "33  "},   {{2, 3}, "67  "}, {{1, 8}, "13  "}, {{1, 200}, "1   "},
      {{1, 201}, "0   "}, {{0, 7}, "0   "}, {{3, 3}, "100 "}, {{5, 7}, "71  "},
  };
  CheckTable(cases, [](int deleted, int linesRead) {
    platform::HeadlessConsole console;
    ShowMessageArea();
    platform::GotoXY(4, 2);
    RunTotals.DuplicatesDeleted = deleted;
    RunTotals.LinesRead = linesRead;
    ShowScanCounters(false);
    EXPECT_EQ(platform::CurrentWindow(), kMessageArea);
    EXPECT_EQ(platform::WhereX(), 4);
    EXPECT_EQ(platform::WhereY(), 2);
    return console.Screen().Text(75, 3, 4);
  });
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
  // One after the other: duplicates and lines read; the field's three cells.
  const TestCase<std::tuple<int, int>, const char*> steps[] = {
      {{47, 100}, "47 "}, {{2, 100}, "2  "}, {{100, 100}, "100"}, {{5, 100}, "5  "}};
  CheckTable(steps, [&console](int duplicates, int linesRead) {
    RunTotals.DuplicatesDeleted = duplicates;
    RunTotals.LinesRead = linesRead;
    ShowScanCounters(false);
    return console.Screen().Text(75, 3, 3);
  });
  // The message area and its cursor are as they were.
  EXPECT_EQ(platform::CurrentWindow().left, 2);
  EXPECT_EQ(platform::WhereY(), 1);
}

TEST(ProgressFields, TheBarGrowsAtTheLineItsRoundingSays) {
  ResetRunTotals();
  for (int total : {1, 7, 77, 78, 79, 1000, 999983}) {
    RunTotals.TotalFiles = total;
    // Where each bar length is first reached, counted line by line with halves rounded up.
    int32_t lines = 0;
    for (int length = 1; length <= 78; ++length) {
      while (std::lround(lines * 78.0 / total) < length) ++lines;
      EXPECT_EQ(LinesForBarLength(length), lines) << total << " files, bar " << length;
    }
  }
  RunTotals.TotalFiles = 0;
  EXPECT_EQ(LinesForBarLength(1), INT32_MAX);
}

}  // namespace
