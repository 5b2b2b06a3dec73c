// Code page 437 bytes as Unicode glyphs for the terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

const char* Cp437Glyph(unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);

}  // namespace platform
