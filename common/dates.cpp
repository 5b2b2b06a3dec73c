/*
 * Turns file sizes, DOS date words and the clock into fixed-width text, counts days from 1970,
 * sums the sizes a path matches, and waits on timer ticks. SizeText builds on PadNumber,
 * DateTimeText on TwoDigits and a single reading of the clock, and FileDateText on DosDateText.
 * WaitTicks flushes the console before it counts BIOS ticks.
 */
#include "common/dates.h"

#include <cmath>

#include "common/files.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_date.h"
#include "platform/dos_fs.h"

namespace {
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

int64_t TotalSize(const ShortString& path) {
  dos::FindSearch search;
  dos::DirEntry entry;
  int64_t total = 0;
  // Each entry the search matches is added, except plain directory entries, so a wildcard path
  // gives the total of its files.
  for (int error = search.First(path, dos::kAttrAnyEntry, entry); error == dos::kOk; error = search.Next(entry)) {
    if (entry.attr != dos::kAttrDirectory) total += static_cast<int64_t>(entry.size);
  }
  return total;
}

ShortString PadNumber(int64_t n, int width, char fill) {
  ShortString text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), fill);
  return text;
}

ShortString TwoDigits(int16_t n) { return n < 10 ? "0" + IntToText(n) : IntToText(n); }

ShortString SizeText(int64_t count) {
  if (count > 999900000) return "999.9M";
  // 999950 to 999999 bytes round to 1000.0K, which six characters cannot hold: shown as 1.0M.
  bool mega = count >= 999950;
  double unit = mega ? 1000000.0 : 1000.0;
  // Tenths of the unit, rounded half up: 1500 gives 15.5, floored to 15, padded to "  15", shown
  // as "  1.5K"; 500 gives "   5", shown as "   .5K"; 999950 gives 10 in megabytes, shown as "
  // 1.0M".
  auto tenths = static_cast<int64_t>(std::floor(static_cast<double>(count) / unit * 10.0 + 0.5));
  ShortString s = PadNumber(tenths, 4, ' ');
  return s.substr(0, 3) + "." + s.substr(3, 1) + (mega ? "M" : "K");
}

ShortString FileDateText(const ShortString& path) {
  dos::DirEntry entry;
  if (!FileExists(path) || dos::GetEntry(path, entry) != dos::kOk) return "00-00-0000";
  return DosDateText(entry.date);
}

ShortString DosDateText(uint16_t date) {
  platform::DateTime stamp = dos::UnpackDateTime(date, 0);
  // Years run from 1980 to 2107: always four digits.
  ShortString text = "00-00-0000";
  auto put = [&text](size_t at, int value, int digits) {
    // Writes digits from the right end of the field; a value with more digits than `digits` keeps
    // only its lowest ones.
    for (size_t i = static_cast<size_t>(digits); i-- > 0; value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
  };
  put(0, stamp.month, 2);
  put(3, stamp.day, 2);
  put(6, stamp.year, 4);
  return text;
}

int32_t DayNumber(uint16_t year, uint16_t month, uint16_t day) {
  if (year < 1970) return 0;
  int32_t days = 0;
  // A year divisible by 4 counts 366 days. For example, DayNumber(1971, 3, 1) is 365 + 31 + 28 + 1
  // = 425, and 1 January 1970 is day 1.
  for (int y = 1970; y < year; ++y) days += (y % 4 == 0) ? 366 : 365;
  // A damaged month counts as many whole months as it can, never past December.
  int months = month < 1 ? 0 : (month > 12 ? 12 : month - 1);
  for (int m = 0; m < months; ++m) days += (m == 1 && year % 4 == 0) ? 29 : kMonthLengths[m];
  return days + day;
}

ShortString DateTimeText() {
  platform::DateTime now = platform::TheClock().Now();
  auto two = [](int n) { return TwoDigits(static_cast<int16_t>(n)); };
  // (month + 11) % 12 maps month 1 to index 0 ("Jan") and month 12 to index 11 ("Dec").
  return ShortString(kMonthNames[(now.month + 11) % 12]) + " " + two(now.day) + " " + two(now.hour) +
         ":" + two(now.minute) + ":" + two(now.second);
}

void WaitTicks(uint8_t n) {
  // What was drawn just before the wait is on the terminal while it lasts.
  platform::ConsoleCatchUp(true);
  platform::Clock& clock = platform::TheClock();
  uint16_t start = platform::BiosTicks();
  // Counted modulo 65536, as the BIOS low word wraps.
  while (static_cast<uint16_t>(platform::BiosTicks() - start) < n) {
    // Sleeps one clock tick between polls instead of spinning.
    clock.SleepUntil(clock.Ticks() + 1);
  }
}
