// A small board for the removal and rename tests: areas, their lists and files, a clock that
// moves on when waited for, and the screen output of the code under test.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "tests/support/temp_dir.h"

class TickingClock final : public platform::Clock {
 public:
  uint64_t Ticks() override { return ticks_; }
  void SleepUntil(uint64_t tick) override { ticks_ = tick; }
  platform::DateTime Now() override { return {1997, 1, 31, 10, 0, 0}; }

 private:
  uint64_t ticks_ = 0;
};

class RemovalTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the area list (its AREA lines) and reads the board into the run's file list.
  void Build(const std::string& areaLines);
  // Runs `action` and answers what it wrote on the screen.
  template <typename Action>
  std::string Screen(Action action) {
    testing::internal::CaptureStdout();
    action();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
  std::string Log() const { return dir_.Read("T.LOG"); }
  mode_t Mode(const std::string& relative) const;

  TickingClock clock_;
  TempDir dir_;
};
