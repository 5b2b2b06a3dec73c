// A command for a run to wait for (its sort, a view) that says when it has started and goes on
// only when the test opens its gate.
#pragma once

#include <sys/types.h>

#include "tests/support/temp_dir.h"

class GatedCommand {
 public:
  // The command, in the working folder: it writes its process id into the fifo STARTED, waits
  // until the gate (the fifo GO) is opened, then sorts what it reads.
  static constexpr const char* kScript = "./GATE.SH";

  explicit GatedCommand(const TempDir& dir);
  ~GatedCommand();
  GatedCommand(const GatedCommand&) = delete;
  GatedCommand& operator=(const GatedCommand&) = delete;

  // The command's process id once it has started, else 0.
  pid_t Started();
  // Waits for the command to start (20 s at most); its process id, else 0.
  pid_t WaitForStart();
  // Lets the command go on.
  void Open();

 private:
  int started_ = -1;
  int gate_ = -1;
  pid_t pid_ = 0;
};
