/*
 * Emulates a DOS mouse driver on top of the terminal's mouse reports. The terminal is asked for
 * reports while the pointer is shown or while at least one active MouseClickWait is alive.
 * FollowReporting compares that wish with the last value sent, so the terminal hears only of
 * changes. MouseReset tells the terminal both settings anew, whatever was remembered before.
 */
#include "mouse/mouse.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/keyboard.h"

bool MousePresent = false;
uint8_t MouseButtons = 0;
uint8_t MouseColumn = 1;
uint8_t MouseRow = 1;

namespace {

// pointerShown mirrors the last pointer state sent, clickWaits counts the live active
// MouseClickWait objects, and reporting is the last reporting state sent to the terminal.
bool pointerShown = false;
int clickWaits = 0;
bool reporting = false;

// Reports flow exactly while something on the screen takes clicks.
void FollowReporting() {
  // For example, a hidden pointer with one wait running gives wanted true, so reports stay on
  // after MouseHide.
  bool wanted = pointerShown || clickWaits > 0;
  if (wanted == reporting) return;
  reporting = wanted;
  platform::SetMouseReporting(wanted);
}

void SetPointerShown(bool shown) {
  pointerShown = shown;
  platform::ShowMousePointer(shown);
  FollowReporting();
}

}  // namespace

bool MouseDriverPresent() {
  return platform::MouseReportsOffered();
}

bool MouseReset() {
  pointerShown = false;
  platform::ShowMousePointer(false);
  // Whatever was asked before, the terminal is told anew.
  reporting = clickWaits > 0;
  platform::SetMouseReporting(reporting);
  return platform::MouseReportsOffered();
}

void MouseShow() {
  if (!pointerShown) SetPointerShown(true);
}

void MouseHide() {
  if (pointerShown) SetPointerShown(false);
}

bool MouseShown() {
  return pointerShown;
}

void MouseRead(uint8_t& buttons, uint8_t& column, uint8_t& row) {
  platform::MouseState mouse = platform::CurrentMouse();
  // Without a new press the buttons read as 0, while the cell still follows the pointer.
  buttons = mouse.press ? mouse.buttons : 0;
  column = mouse.column;
  row = mouse.row;
}

void MouseWaitRelease() {
  while (platform::MouseButtonsDown() != 0 && !platform::KeyPressed()) {
    // The loop tests again each time the wait returns, so a key ends it even if the button never
    // reads as released.
    platform::WaitForKey(UINT64_MAX);
  }
}

void MouseSetTextPointer(uint8_t character, uint8_t foreground, uint8_t background) {
  // The pointer is shown while its shape is sent and hidden again afterwards, so it always ends
  // hidden.
  MouseShow();
  // The screen mask keeps the cell's blink and intensity bits; the cursor mask is XORed on.
  constexpr uint16_t kScreenMask = 0x8800;
  auto cursorMask =
      static_cast<uint16_t>(0x8800 + background * 0x1000 + foreground * 0x100 + character);
  platform::SetMousePointerShape(kScreenMask, cursorMask);
  MouseHide();
}

MouseClickWait::MouseClickWait(bool active) : active_(active) {
  // An inactive wait skips the count here and in the destructor, which keeps clickWaits balanced.
  if (!active_) return;
  ++clickWaits;
  FollowReporting();
}

MouseClickWait::~MouseClickWait() {
  if (!active_) return;
  --clickWaits;
  FollowReporting();
}
