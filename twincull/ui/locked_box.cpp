#include "twincull/ui/locked_box.h"

#include <string>

#include "common/dates.h"
#include "common/screen.h"
#include "platform/console.h"

void ShowLockedBox() {
  const std::string rule(33, '\xCD');
  const std::string lines[] = {"\xC9" + rule + "\xBB", "\xBA   FILE LOCKED - ACCESS DENIED   \xBA",
                               "\xC8" + rule + "\xBC"};
  uint8_t attribute = platform::TextAttr();
  SaveScreen();
  platform::SetTextAttr(0x1D);
  HideCursor();
  for (int row = 0; row < 3; ++row) {
    platform::GotoXY(22, 10 + row);
    platform::ConsoleWriteLine(lines[row]);
  }
  WaitTicks(50);
  RestoreScreen();
  ShowCursor();
  // The messages after the box keep their own colour.
  platform::SetTextAttr(attribute);
}
