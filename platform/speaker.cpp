#include "platform/speaker.h"

#include <unistd.h>

#include <cstdio>

#include "platform/process.h"

namespace platform {

void SpeakerTone(int /*frequencyHz*/) {
  // TWINCULL_QUIET silences every tone; without a terminal there is nobody to hear it.
  if (!GetEnv("TWINCULL_QUIET").empty() || !isatty(STDOUT_FILENO)) return;
  std::fputc('\a', stdout);
  std::fflush(stdout);
}

void SpeakerSilence() {}

}  // namespace platform
