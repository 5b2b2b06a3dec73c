// The console without a terminal (cron, a pipe): plain lines on standard output (or on standard
// error, where standard output carries a program's answers), no keys.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/console_backend.h"

namespace platform {

std::unique_ptr<ConsoleBackend> MakePlainBackend(std::FILE* out = stdout);

}  // namespace platform
