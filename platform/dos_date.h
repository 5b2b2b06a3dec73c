// DOS date and time words. Date: years since 1980 in bits 9-15, month in bits 5-8, day in
// bits 0-4. Time: hour in bits 11-15, minute in bits 5-10, seconds halved in bits 0-4.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace dos {

// Pre: year 1980 to 2107.
uint16_t PackDate(int year, int month, int day);
uint16_t PackTime(int hour, int minute, int second);
platform::DateTime UnpackDateTime(uint16_t date, uint16_t time);

}  // namespace dos
