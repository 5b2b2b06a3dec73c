// A board in a scratch folder for one test: areas, their lists and files, read into the run's
// file list; a clock that moves on when waited for; and what the code under test wrote on the
// screen.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/area_line.h"

// The run's settings for a board: a log T.LOG, a report R.RPT, the area list AREAS.CFG, changes
// made for real, and counters at zero.
void UseBoardSettings();

// Loads the configuration of the working folder for a run that removes and reads its board into
// the run's file list, as a run does before its scan (what that shows is dropped); answers the
// areas.
std::vector<AreaLine> BuildRemovingRun();

class BoardTest : public testing::Test {
 protected:
  void SetUp() override { UseBoardSettings(); }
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

  FakeClock clock_;
  TempDir dir_;
};
