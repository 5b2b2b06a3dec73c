#include "twincull/ui/locked_box.h"

#include "common/box.h"
#include "common/dates.h"
#include "common/screen.h"
#include "common/screen_guard.h"
#include "platform/console.h"

void ShowLockedBox() {
  // The messages after the box keep their own colour.
  ScreenStateGuard keep;
  SaveScreen();
  platform::SetTextAttr(0x1D);
  HideCursor();
  DrawBox(22, 10, kDoubleFrame, {"   FILE LOCKED - ACCESS DENIED   "}, BoxLineEnds::kAllRows);
  WaitTicks(50);
  RestoreScreen();
  ShowCursor();
}
