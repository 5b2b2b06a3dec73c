// Every text value, path and line is at most 255 bytes of code page 437.
#pragma once

#include <string>

using ShortString = std::string;

inline constexpr size_t kShortStringMax = 255;

// Cuts a text that grew past 255 bytes to its first 255.
inline ShortString Short(ShortString text) {
  if (text.size() > kShortStringMax) text.resize(kShortStringMax);
  return text;
}
