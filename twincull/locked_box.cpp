/*
 * Shows a three-line boxed notice that a file is locked, then pauses.
 */
#include "twincull/locked_box.h"

#include <string>

#include "common/dates.h"
#include "platform/console.h"

void ShowLockedBox() {
  // Thirty-three matches the width of the middle line, so the three lines line up.
  const std::string rule(33, '\xCD');
  platform::ConsoleWriteLine("\xC9" + rule + "\xBB");
  platform::ConsoleWriteLine("\xBA   FILE LOCKED - ACCESS DENIED   \xBA");
  platform::ConsoleWriteLine("\xC8" + rule + "\xBC");
  WaitTicks(50);
}
