// The BIOS tick counter and the DOS date and time, behind a clock that tests replace.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr double kTicksPerSecond = 18.2065;

struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Ticks since an arbitrary start; the BIOS counter is its low 16 bits.
  virtual uint64_t Ticks() = 0;
  // Blocks until Ticks() has reached `tick`.
  virtual void SleepUntil(uint64_t tick) = 0;
  virtual DateTime Now() = 0;
};

Clock& TheClock();
// Installs a clock (nullptr: the system clock again). Tests pass their own.
void SetClock(Clock* clock);

inline uint16_t BiosTicks() { return static_cast<uint16_t>(TheClock().Ticks()); }

}  // namespace platform
