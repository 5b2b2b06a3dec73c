/*
 * Checks the DOS date and time words both ways against two tables, packed from a moment and
 * unpacked back into a platform::DateTime. The second table differs from the first only where the
 * time word's two-second step drops an odd second.
 */
#include "platform/dos_date.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/table.h"

namespace {

using Words = std::tuple<uint16_t, uint16_t>;             // date, time
using Moment = std::tuple<int, int, int, int, int, int>;  // year to second

TEST(DosDate, PackedWordsAndBack) {
  const TestCase<Moment, Words> packed[] = {
      {{1980, 1, 1, 0, 0, 0}, {0x0021, 0x0000}},
      {{1996, 3, 9, 14, 7, 9}, {0x2069, 0x70E4}},
      {{2107, 12, 31, 23, 59, 58}, {0xFF9F, 0xBF7D}},
  };
  CheckTable(packed, [](int year, int month, int day, int hour, int minute, int second) {
    return Words{dos::PackDate(year, month, day), dos::PackTime(hour, minute, second)};
  });
  // The time word keeps seconds halved.
  const TestCase<Words, Moment> unpacked[] = {
      {{0x0021, 0x0000}, {1980, 1, 1, 0, 0, 0}},
      {{0x2069, 0x70E4}, {1996, 3, 9, 14, 7, 8}},
      {{0xFF9F, 0xBF7D}, {2107, 12, 31, 23, 59, 58}},
  };
  // Worked case: 0x70E4 holds hour 14 shifted left 11 (0x7000), minute 7 shifted left 5 (0xE0) and
  // 9 seconds stored as 4, so unpacking gives 8 seconds. 0x2069 is year offset 16 shifted left 9,
  // month 3 shifted left 5, and day 9.
  CheckTable(unpacked, [](uint16_t date, uint16_t time) {
    platform::DateTime back = dos::UnpackDateTime(date, time);
    return Moment{back.year, back.month, back.day, back.hour, back.minute, back.second};
  });
}

}  // namespace
