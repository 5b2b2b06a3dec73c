// The console without a terminal (cron, a pipe): plain lines on standard output, no keys; its
// frames and glyphs in UTF-8 where the locale takes it, else as ASCII stand-ins.
#pragma once

#include <memory>

#include "platform/console_backend.h"

namespace platform {

std::unique_ptr<ConsoleBackend> MakePlainBackend();

}  // namespace platform
