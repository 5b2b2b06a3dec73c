// Code page 437 bytes as Unicode glyphs for the terminal, or as ASCII stand-ins.
#pragma once

#include <string>
#include <string_view>

namespace platform {

const char* Cp437Glyph(unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);
// For a reader that takes ASCII alone: box-drawing lines as '-' and '|', their corners and
// crossings '+', blocks and shades '#', any other glyph beyond ASCII '?'.
std::string Cp437ToAscii(std::string_view text);
// The same two, appended to `out`: a buffer used again for each line.
void AppendCp437AsUtf8(std::string_view text, std::string& out);
void AppendCp437AsAscii(std::string_view text, std::string& out);
// Host text as code page 437: control characters become spaces, a glyph the code page lacks '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
