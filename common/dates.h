// File sizes, date stamps, day numbers, the clock as text, and tick waits.
#pragma once

#include <cstdint>

#include "common/short_string.h"

// Size of the file, or the total of the entries a wildcard path matches; 0 when none.
int64_t TotalSize(const ShortString& path);
ShortString PadNumber(int64_t n, int width, char fill);
ShortString TwoDigits(int16_t n);
// Six characters: "   .5K", "  1.5M", up to "999.9M".
ShortString SizeText(int64_t count);
// "MM-DD-YYYY" of the file's date stamp; "00-00-0000" when it does not exist.
ShortString FileDateText(const ShortString& path);
// "MM-DD-YYYY" of a DOS date word.
ShortString DosDateText(uint16_t date);
int32_t DayNumber(uint16_t year, uint16_t month, uint16_t day);
// "Mar 05 14:07:09".
ShortString DateTimeText();
// Waits until n ticks of the timer have passed.
void WaitTicks(uint8_t n);
