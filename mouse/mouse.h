// The mouse, served by the terminal's mouse reports: whether there is one, its pointer, its
// buttons and the text cell under it.
#pragma once

#include <cstdint>

// Set once at start-up from MouseDriverPresent(); the other operations are used only when true.
extern bool MousePresent;
// The click state of the last poll: buttons bit 0 left, bit 1 right, bit 2 middle; cell from 1.
extern uint8_t MouseButtons;
extern uint8_t MouseColumn;
extern uint8_t MouseRow;

// The terminal offers mouse reports and TWINCULL_NOMOUSE is not set.
bool MouseDriverPresent();
// The pointer hidden and its shown flag cleared; true when a mouse answers.
bool MouseReset();
// Both idempotent: a second show or hide in a row changes nothing.
void MouseShow();
void MouseHide();
bool MouseShown();
// The buttons of a press not read before, and the cell under the pointer. A button still held
// from a press already read reads as 0: a release the terminal never sent would otherwise end
// every later wait at once, and the program would spin.
void MouseRead(uint8_t& buttons, uint8_t& column, uint8_t& row);
// Returns once no button is down, or when a key comes (a release the terminal never sent must
// not hold the program).
void MouseWaitRelease();
// The text pointer: `character` over the cell, whose blink and intensity bits are kept and XORed
// with `foreground` and `background` (character 2Ah, 87h, 01h: a "*" in bits XOR 1Fh).
void MouseSetTextPointer(uint8_t character, uint8_t foreground, uint8_t background);

// While one is alive a wait takes clicks: the terminal reports the mouse even with the pointer
// hidden. Mouse reports are on only while the pointer is shown or such a wait runs.
class MouseClickWait {
 public:
  explicit MouseClickWait(bool active);
  ~MouseClickWait();
  MouseClickWait(const MouseClickWait&) = delete;
  MouseClickWait& operator=(const MouseClickWait&) = delete;

 private:
  bool active_;
};
