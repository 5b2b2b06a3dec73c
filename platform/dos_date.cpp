/*
 * Packs and unpacks the DOS date and time words field by field, in the layout the header gives.
 */
#include "platform/dos_date.h"

namespace dos {

uint16_t PackDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t PackTime(int hour, int minute, int second) {
  // Seconds are halved, so 59 is stored as 29 and unpacks as 58.
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

platform::DateTime UnpackDateTime(uint16_t date, uint16_t time) {
  return {1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F,
          time >> 11,         (time >> 5) & 0x3F, (time & 0x1F) * 2};
}

}  // namespace dos
