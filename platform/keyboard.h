// Keys as DOS key codes (a character, or 0 followed by the scan code) and the decoded mouse.
#pragma once

#include <cstdint>

namespace platform {

// A byte of a key code is waiting.
bool KeyPressed();
// The next byte of a key code; waits for a key as long as it takes.
uint8_t ReadKey();
// Blocks until a key code is waiting or the clock's Ticks() reaches `tick`; true when a key waits.
bool WaitForKey(uint64_t tick);
// False without a terminal to read from: waits then end at once.
bool KeyboardAttached();

// The latest mouse report: buttons bit 0 left, bit 1 right, bit 2 middle; cell from 1.
struct MouseState {
  uint8_t buttons = 0;
  uint8_t column = 1;
  uint8_t row = 1;
  bool reported = false;  // the terminal has told where the mouse is
  bool press = false;     // a press read here for the first time, not a button still held
};
// A press not read yet comes first, so that no click is lost; else the mouse as it is now.
MouseState CurrentMouse();
// The buttons down now.
uint8_t MouseButtonsDown();
// The terminal can send mouse reports (and TWINCULL_NOMOUSE is not set).
bool MouseReportsOffered();
void SetMouseReporting(bool on);

}  // namespace platform
