// The counters and the bar of the progress screen, written at their whole-screen places.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

// 37 light-shade blocks, "%50", 38 light-shade blocks; bars show a leading part of it.
extern const std::string ProgressBarText;

// Light green on blue: the messages of a run.
inline constexpr uint8_t kMessageAttr = 0x1A;

// Rows 6-20, columns 2-77 in the message colour: where a run writes its messages.
void ShowMessageArea();
// The number of bar characters for the lines read so far (0 when the list is empty).
int BarLength();
// The fewest lines read at which the bar is `length` characters long (when the list is empty,
// never: the largest count).
int32_t LinesForBarLength(int length);
// Total Directories and Total Files, once the list is built.
void ShowListCounters();
// Duplicates Deleted, the percentage and Space Saved; at the scan's start the percentage is "0".
void ShowScanCounters(bool scanStart);
// The first `length` characters of the bar on row 22, then `windowAfter` as the output window:
// the progress screen's fields give the message area back, the pair prompt keeps the whole screen.
void ShowProgressBar(int length, const platform::WindowRect& windowAfter);
// Total Directories, Total Files, Duplicates Deleted and Space Saved as lines in the window:
// what plain lines show in place of the fields.
void ShowTotalsAsLines();
