// DOS key codes as ReadKey returns them: plain characters, and the scan codes that follow a 0.
#pragma once

#include <cstdint>

namespace platform {

// Characters of the keys that have one.
namespace key {
inline constexpr uint8_t kExtended = 0, kTab = '\t', kEnter = '\r', kEsc = 0x1B, kSpace = ' ';
}  // namespace key

// DOS scan codes of the extended keys.
namespace scan {
inline constexpr uint8_t kShiftTab = 0x0F, kF1 = 0x3B, kF10 = 0x44, kF11 = 0x85, kF12 = 0x86;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPageUp = 0x49, kLeft = 0x4B, kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F, kDown = 0x50, kPageDown = 0x51, kInsert = 0x52;
inline constexpr uint8_t kDelete = 0x53;
}  // namespace scan

}  // namespace platform
