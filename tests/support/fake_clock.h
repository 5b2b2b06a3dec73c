// A clock for one test, installed for its lifetime: it stands still until something sleeps on
// it and reads the date it is given. The clock it replaced comes back afterwards.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"

class FakeClock final : public platform::Clock {
 public:
  explicit FakeClock(platform::DateTime date = {1997, 1, 31, 10, 0, 0}, uint64_t startTick = 0)
      : ticks(startTick), now(date), replaced_(&platform::TheClock()) {
    platform::SetClock(this);
  }
  ~FakeClock() override { platform::SetClock(replaced_); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  uint64_t Ticks() override { return ticks; }
  void SleepUntil(uint64_t tick) override {
    ++sleeps;
    ticks = std::max(ticks, tick);
  }
  platform::DateTime Now() override { return now; }

  uint64_t ticks;
  platform::DateTime now;
  int sleeps = 0;

 private:
  platform::Clock* replaced_;
};
