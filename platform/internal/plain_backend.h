// The console without a terminal (cron, a pipe): plain lines on standard output, no keys.
#pragma once

#include <memory>

#include "platform/console_backend.h"

namespace platform {

std::unique_ptr<ConsoleBackend> MakePlainBackend();

}  // namespace platform
