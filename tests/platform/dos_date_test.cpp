#include "platform/dos_date.h"

#include <gtest/gtest.h>

namespace {

TEST(DosDate, PackedWordsAndBack) {
  struct Case {
    platform::DateTime when;
    uint16_t date, time;
    int secondBack;  // the time word keeps seconds halved
  };
  const Case cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000, 0},
      {{1996, 3, 9, 14, 7, 9}, 0x2069, 0x70E4, 8},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9F, 0xBF7D, 58},
  };
  for (const Case& c : cases) {
    const platform::DateTime& w = c.when;
    EXPECT_EQ(dos::PackDate(w.year, w.month, w.day), c.date) << w.year;
    EXPECT_EQ(dos::PackTime(w.hour, w.minute, w.second), c.time) << w.year;
    platform::DateTime back = dos::UnpackDateTime(c.date, c.time);
    EXPECT_EQ(back.year, w.year);
    EXPECT_EQ(back.month, w.month);
    EXPECT_EQ(back.day, w.day);
    EXPECT_EQ(back.hour, w.hour);
    EXPECT_EQ(back.minute, w.minute);
    EXPECT_EQ(back.second, c.secondBack);
  }
}

}  // namespace
