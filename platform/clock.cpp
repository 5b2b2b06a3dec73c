/*
 * Supplies the clock that the rest of the program reads through TheClock. It counts BIOS-style
 * ticks at 18.2065 per second from CLOCK_MONOTONIC and gives the local date and time. SetClock
 * swaps in another Clock, such as one a test supplies, and nullptr restores the system clock.
 */
#include "platform/clock.h"

#include <time.h>

#include <cmath>

namespace platform {
namespace {

class SystemClock final : public Clock {
 public:
  uint64_t Ticks() override {
    // For example, 10 seconds of monotonic time gives 182.065, truncated to 182 ticks.
    return static_cast<uint64_t>(MonotonicSeconds() * kTicksPerSecond);
  }
  void SleepUntil(uint64_t tick) override {
    double target = static_cast<double>(tick) / kTicksPerSecond;
    for (;;) {
      double left = target - MonotonicSeconds();
      if (left <= 0) return;
      // A little past the tick, so that one sleep is enough.
      double wait = left + 1e-6;
      timespec pause{static_cast<time_t>(wait), static_cast<long>(std::fmod(wait, 1.0) * 1e9)};
      nanosleep(&pause, nullptr);
      if (Ticks() >= tick) return;
    }
  }
  DateTime Now() override {
    time_t now = time(nullptr);
    struct tm local {};
    // localtime_r fills the caller's struct. tm counts years from 1900 and months from 0, hence
    // the offsets.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec};
  }

 private:
  static double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& TheClock() { return *current; }
void SetClock(Clock* clock) { current = clock ? clock : &systemClock; }

}  // namespace platform
