// The console on the controlling terminal: raw keys, our own renderer, the terminal given back.
#pragma once

#include <memory>

#include "platform/console_backend.h"

namespace platform {

// nullptr for a terminal that cannot place its cursor (TERM=dumb): it gets plain lines.
std::unique_ptr<ConsoleBackend> MakeTerminalBackend();

}  // namespace platform
