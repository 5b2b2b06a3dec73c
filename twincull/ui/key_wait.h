// Waiting for the operator: only the keys of a set end a wait, and an idle wait starts the
// screen saver.
#pragma once

#include <cstdint>

#include "common/short_string.h"

inline constexpr uint16_t IdleTicks = 2160;

// Every character a wait reads, the last one ending it.
extern char LastKey;

// The tick count at which an idle wait started at `ticks` runs the saver.
uint16_t IdleDeadline(uint16_t ticks);
// 1-based position in `keySet` of the key that ended the wait.
int WaitKey(const ShortString& keySet);
// As WaitKey; 0 when a mouse press ended the wait (MouseButtons is then not 0). A button still
// held from a press an earlier wait took ends none.
int WaitKeyOrClick(const ShortString& keySet);
