// Standard output as a program's answer to a script, apart from the console's lines.
#pragma once

#include <string_view>

namespace platform {

// Writes the bytes as they are, with a line feed; the DOS error when they cannot all be written.
int WriteStandardOutput(std::string_view line);

}  // namespace platform
