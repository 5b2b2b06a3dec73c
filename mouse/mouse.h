// Stand-in for the mouse driver until it is built: the names the waits call, no mouse present.
#pragma once

#include <cstdint>

extern bool MousePresent;
// The click state of the last poll: buttons bit 0 left, bit 1 right, bit 2 middle; cell from 1.
extern uint8_t MouseButtons;
extern uint8_t MouseColumn;
extern uint8_t MouseRow;

void MouseRead(uint8_t& buttons, uint8_t& column, uint8_t& row);
void MouseHide();
void MouseShow();
