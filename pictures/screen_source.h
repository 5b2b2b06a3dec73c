// A full-screen picture written as text: the characters as they appear and a layer of
// attribute letters, crunched into the stored-picture bytes at build time.
//
//   ; comment
//   attribute F 1F        (a letter of the attribute layer and its PC attribute in hex)
//   text                  (then 25 lines of 80 characters, UTF-8 glyphs of code page 437)
//   attributes            (then 25 lines of 80 attribute letters)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

using ScreenCells = std::array<uint16_t, platform::kScreenCells>;

// The cells of a picture source; throws std::runtime_error naming the faulty line.
ScreenCells ReadScreenSource(std::string_view source);
// The stored-picture bytes that expand to exactly these cells, row by row.
std::vector<uint8_t> CrunchScreen(const ScreenCells& cells);
