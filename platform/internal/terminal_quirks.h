// How one terminal differs from another, read once from its terminfo entry.
#pragma once

#include <string>
#include <vector>

#include "platform/internal/key_decoder.h"

namespace platform {

struct TerminalQuirks {
  // The terminal can place its cursor (a known type without it, such as dumb, cannot).
  bool cursorAddressing = true;
  int colours = 8;
  // Fewer than 16 colours: a bright foreground is the bold one.
  bool brightIsBold = true;
  bool blink = true;
  // Writing the bottom right cell scrolls the screen (automatic margins without the xenl glitch).
  bool lastCellScrolls = false;
  std::string enterAlternateScreen;
  std::string leaveAlternateScreen;
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
  bool mouse = false;
  // It also reports every move of the mouse (the Linux console reports only its buttons).
  bool mouseMotion = false;
  std::vector<KeyString> keys;
};

// The quirks of terminal type `term` (nullptr: $TERM); a type terminfo lacks gets the defaults.
TerminalQuirks ReadTerminalQuirks(const char* term);

}  // namespace platform
