// The console on the controlling terminal: raw keys, our own renderer, the terminal given back.
#pragma once

#include <memory>

#include "platform/console_backend.h"

namespace platform {

std::unique_ptr<ConsoleBackend> MakeTerminalBackend();

}  // namespace platform
