// Code page 437 bytes as Unicode glyphs for the terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

const char* Cp437Glyph(unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);
// Host text as code page 437: control characters become spaces, a glyph the code page lacks '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
