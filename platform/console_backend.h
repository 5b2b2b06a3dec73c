// What shows the console's cells and supplies its keys: a terminal, plain lines, or a test.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

// The mouse pointer over the cell it covers: that cell AND screenMask, XOR cursorMask.
struct MousePointer {
  bool shown = false;
  // The PC mouse driver's own text pointer: the cell's colours inverted.
  uint16_t screenMask = 0x77FF;
  uint16_t cursorMask = 0x7700;
  int column = 0, row = 0;  // the cell it covers, from 1; 0: none
};

// The displayed screen: 2000 cells and the cursor (whole-screen column and row from 1).
struct ScreenView {
  const uint16_t* cells = nullptr;
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;
  MousePointer pointer;
};

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // The display shows colours, so the console writes into the colour video memory.
  virtual bool ShowsColour() = 0;
  // Line mode: one finished line of code page 437 text.
  virtual void PutLine(std::string_view text) = 0;
  // Full screen: false when this backend draws no pictures and stays in line mode.
  virtual bool TakeScreen() = 0;
  // May hold back a picture that comes too soon after the last one.
  virtual void Present(const ScreenView& view) = 0;
  // Shows what Present held back: the program is about to wait or to run another program.
  virtual void Settle() {}
  // Shows what Present held back once its frame is due: the program is busy with the disk.
  virtual void CatchUp() {}
  virtual void GiveScreenBack() = 0;
  // A write to the display failed (a closed pipe): nothing more is shown.
  virtual bool OutputLost() { return false; }

  virtual bool HasKeyboard() = 0;
  virtual bool KeyWaiting() = 0;
  // Pre: KeyWaiting().
  virtual uint8_t ReadKeyByte() = 0;
  virtual bool WaitForKey(uint64_t tick) = 0;
  // The mouse at the next press not read yet (`press` set), else as it is now.
  virtual MouseState Mouse() = 0;
  // The buttons down now, whatever presses are still to be read.
  virtual uint8_t MouseButtonsDown() { return Mouse().buttons; }
  virtual bool OffersMouse() = 0;
  virtual void SetMouseReporting(bool on) = 0;
};

// Installs a backend on a fresh screen for its lifetime, then gives back the console it replaced:
// that backend with its screen, window, cursor and attribute.
class ConsoleReplacement {
 public:
  explicit ConsoleReplacement(ConsoleBackend* backend);
  ~ConsoleReplacement();
  ConsoleReplacement(const ConsoleReplacement&) = delete;
  ConsoleReplacement& operator=(const ConsoleReplacement&) = delete;

 private:
  struct Replaced;
  std::unique_ptr<Replaced> replaced_;
};
ConsoleBackend& TheConsoleBackend();
// The screen output failed: the program ends with the DOS write error.
bool ConsoleOutputLost();

}  // namespace platform
