/*
 * Checks the text and date helpers of common/dates.h against fixed tables. The WithTestClock
 * fixture owns a FakeClock whose now, ticks and sleeps fields set the time and tick count that
 * DateTimeText and WaitTicks see, and record their sleeps. File dates are set on scratch files and
 * then looked up through DOS-style names.
 */
#include "common/dates.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

class WithTestClock : public ::testing::Test {
 protected:
  FakeClock clock;
};

TEST(SizeText, SixCharactersInKOrM) {
  // K is 1000 bytes, shown to a tenth and rounded half up, so 40 gives .0K and 50 gives .1K.
  // 999950 would round to 1000.0K, which does not fit in six characters, so it shows as 1.0M.
  // Counts beyond 999.9M, even past 32 bits, stay at 999.9M.
  const TestCase<int64_t, const char*> cases[] = {
      {0, "   .0K"},         {40, "   .0K"},        {50, "   .1K"},
      {51, "   .1K"},        {500, "   .5K"},       {1234, "  1.2K"},
      {45678, " 45.7K"},     {999949, "999.9K"},    {999950, "  1.0M"},  // 1000.0K cannot be shown
      {999999, "  1.0M"},    {1000000, "  1.0M"},   {1500000, "  1.5M"},
      {1049999, "  1.0M"},   {1050000, "  1.1M"},   {999900000, "999.9M"},
      {999900001, "999.9M"}, {INT32_MAX, "999.9M"}, {int64_t{5} << 32, "999.9M"},
  };
  CheckTable(cases, [](int64_t count) { return SizeText(count); });
}

TEST(DayNumber, CountsDaysFrom1970WithEveryFourthYearLeap) {
  // Year, month and day.
  const TestCase<std::tuple<uint16_t, uint16_t, uint16_t>, int32_t> cases[] = {
      {{1969, 12, 31}, 0},  {{1900, 1, 1}, 0},    {{1970, 1, 1}, 1},     {{1970, 12, 31}, 365},
      {{1971, 1, 1}, 366},  {{1972, 3, 1}, 791},  {{1980, 1, 1}, 3653},  {{1996, 2, 29}, 9556},
      {{1996, 3, 1}, 9557}, {{1997, 3, 1}, 9922}, {{2100, 3, 1}, 47543},  // no century rule
  };
  CheckTable(cases, [](uint16_t year, uint16_t month, uint16_t day) {
    return DayNumber(year, month, day);
  });
  EXPECT_EQ(DayNumber(1996, 3, 1) - DayNumber(1996, 2, 1), 29);
  EXPECT_EQ(DayNumber(1997, 3, 1) - DayNumber(1997, 2, 1), 28);
  // A damaged month never reads outside the year.
  EXPECT_EQ(DayNumber(1970, 0, 1), 1);
  EXPECT_EQ(DayNumber(1970, 15, 1), 366);
}

TEST(NumberTexts, PadAndTwoDigits) {
  const TestCase<int16_t, const char*> cases[] = {{0, "00"},  {7, "07"},  {9, "09"},
                                                  {10, "10"}, {59, "59"}, {1996, "1996"}};
  CheckTable(cases, [](int16_t n) { return TwoDigits(n); });
  // PadNumber never cuts a number short, and the minus sign counts toward the width, so -5 in
  // width 2 gets no padding.
  EXPECT_EQ(PadNumber(42, 4, ' '), "  42");
  EXPECT_EQ(PadNumber(12345, 4, ' '), "12345");
  EXPECT_EQ(PadNumber(-5, 2, '0'), "-5");
  EXPECT_EQ(PadNumber(3, 20, '0'), std::string(19, '0') + "3");
}

TEST_F(WithTestClock, DateTimeTextReadsTheClock) {
  clock.now = {1996, 1, 2, 9, 5, 3};
  EXPECT_EQ(DateTimeText(), "Jan 02 09:05:03");
  clock.now = {1996, 3, 5, 14, 7, 9};
  EXPECT_EQ(DateTimeText(), "Mar 05 14:07:09");
  clock.now = {1999, 12, 31, 23, 59, 59};
  EXPECT_EQ(DateTimeText(), "Dec 31 23:59:59");
}

TEST_F(WithTestClock, WaitTicksCountsAcrossTheWrap) {
  // The starting counts sit just before the 16-bit (FFFFh) and 18-bit (3FFFFh) wraps; each wait
  // must advance the ticks by exactly 4 across the wrap.
  for (uint64_t start : {uint64_t{0xFFFE}, uint64_t{0x3FFFF}, uint64_t{100}}) {
    clock.ticks = start;
    WaitTicks(4);
    EXPECT_EQ(clock.ticks, start + 4) << start;
  }
  clock.ticks = 0xFFFF;
  clock.sleeps = 0;
  // A wait of zero ticks returns without a single sleep.
  WaitTicks(0);
  EXPECT_EQ(clock.sleeps, 0);
  WaitTicks(255);
  EXPECT_EQ(clock.ticks, 0xFFFFu + 255);
}

TEST(FileDates, DateTextAndTotalSize) {
  TempDir dir;
  dir.Write("AREA/OLD.ZIP", "12345");
  dir.Write("AREA/new.zip", "123");
  dir.Write("AREA/READ.ME", "1");
  std::filesystem::create_directories(dir.path() / "AREA/SUB.ZIP");
  SetFileDate(dir.path() / "AREA/OLD.ZIP", 1996, 3, 9);
  SetFileDate(dir.path() / "AREA/new.zip", 2024, 11, 30);
  EXPECT_EQ(FileDateText("AREA\\OLD.ZIP"), "03-09-1996");
  EXPECT_EQ(FileDateText("area/NEW.ZIP"), "11-30-2024");
  EXPECT_EQ(FileDateText("AREA\\MISSING.ZIP"), "00-00-0000");
  EXPECT_EQ(FileDateText("AREA\\SUB.ZIP"), "00-00-0000");
  // Unreadable files still have a date.
  ASSERT_EQ(chmod((dir.path() / "AREA/OLD.ZIP").c_str(), 0), 0);
  EXPECT_EQ(FileDateText("AREA\\OLD.ZIP"), "03-09-1996");

  EXPECT_EQ(TotalSize("AREA\\OLD.ZIP"), 5);
  // TotalSize adds the wildcard matches and skips the SUB.ZIP directory: *.ZIP is 5 + 3 = 8, and
  // *.* adds READ.ME for 9.
  EXPECT_EQ(TotalSize("AREA\\*.ZIP"), 8);
  EXPECT_EQ(TotalSize("AREA\\*.*"), 9);
  EXPECT_EQ(TotalSize("AREA\\SUB.ZIP"), 0);
  EXPECT_EQ(TotalSize("AREA\\MISSING.ZIP"), 0);
  EXPECT_EQ(TotalSize("NOPE\\*.*"), 0);
}

}  // namespace
