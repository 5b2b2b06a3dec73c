#include "platform/speaker.h"

#include <unistd.h>

#include <cstdio>

#include "platform/process.h"

namespace platform {

namespace {
std::FILE* bell = stdout;
}  // namespace

void SpeakerTone(int /*frequencyHz*/) {
  // TWINCULL_QUIET silences every tone; without a terminal there is nobody to hear it.
  if (!GetEnv("TWINCULL_QUIET").empty() || !isatty(fileno(bell))) return;
  std::fputc('\a', bell);
  std::fflush(bell);
}

void SpeakerToStandardError() { bell = stderr; }

void SpeakerSilence() {}

}  // namespace platform
