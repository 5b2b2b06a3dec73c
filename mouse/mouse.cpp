#include "mouse/mouse.h"

#include "platform/keyboard.h"

bool MousePresent = false;
uint8_t MouseButtons = 0;
uint8_t MouseColumn = 1;
uint8_t MouseRow = 1;

void MouseRead(uint8_t& buttons, uint8_t& column, uint8_t& row) {
  platform::MouseState mouse = platform::CurrentMouse();
  buttons = mouse.buttons;
  column = mouse.column;
  row = mouse.row;
}

// The terminal draws its own pointer: nothing to hide or show.
void MouseHide() {}
void MouseShow() {}
