#include "tests/support/gated_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

GatedCommand::GatedCommand(const TempDir& dir) {
  // GO is open before the command says it has started: a gate opened at once is not missed.
  dir.Write("GATE.SH",
            "#!/bin/sh\nexec 3<GO\necho $$ >STARTED\ncat <&3 >/dev/null\nexec 3<&-\n"
            "LC_ALL=C exec sort\n");
  std::filesystem::permissions(dir.path() / "GATE.SH", std::filesystem::perms::owner_all);
  mkfifo((dir.path() / "STARTED").c_str(), 0600);
  mkfifo((dir.path() / "GO").c_str(), 0600);
  // Held open, the ends never block the command; it reads GO until the test closes its end.
  started_ = open((dir.path() / "STARTED").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  gate_ = open((dir.path() / "GO").c_str(), O_RDWR | O_CLOEXEC);
}

GatedCommand::~GatedCommand() {
  close(started_);
  if (gate_ >= 0) close(gate_);
}

pid_t GatedCommand::Started() {
  char text[32] = {};
  ssize_t got = read(started_, text, sizeof text - 1);
  if (got > 0) pid_ = static_cast<pid_t>(std::atoi(text));
  return pid_;
}

pid_t GatedCommand::WaitForStart() {
  pollfd said{started_, POLLIN, 0};
  if (Started() == 0 && poll(&said, 1, 20000) > 0) Started();
  return pid_;
}

void GatedCommand::Open() {
  close(gate_);
  gate_ = -1;
}
