/*
 * Hides the pointer and cursor, keeps a private copy of the screen buffer, and blanks the screen
 * while a message box reappears at a random place every 90 ticks until a key arrives. Every
 * waiting key is then read and dropped, so the wait that called the saver sees none of them. The
 * saved screen, the buffer copy, the cursor and the pointer are then put back in that order.
 */
#include "twincull/ui/screen_saver.h"

#include <algorithm>
#include <random>
#include <string>

#include "common/box.h"
#include "common/dates.h"
#include "common/screen.h"
#include "common/screen_areas.h"
#include "common/screen_guard.h"
#include "mouse/mouse.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

constexpr uint16_t kRedrawTicks = 90;

ShortString SaverMessage(int choice) {
  switch (choice) {
    case 0:
      return "Twincull Duplicate File Remover";
    case 1:
      return "Call the Cull Corner BBS at (555) 555-0142, 24 hours a day";
    case 2:
      return "Press Any Key to Restore Screen";
    case 3:
      return "Anybody Home?";
    case 4:
      return "Weird and Wandom Scween Saver";
    default:
      return DateTimeText();
  }
}

void WriteAt(int column, int row, const std::string& text) {
  platform::GotoXY(column, row);
  platform::ConsoleWrite(text);
}

// A blank screen with a message box moving about until a key comes, which answers nothing.
void MoveMessagesUntilKey() {
  ScreenStateGuard keep;
  SetWindow(kWholeScreen);
  platform::SetTextAttr(0x0F);
  platform::ClrScr();
  // Seeded from the current tick count; below(n) gives a number from 0 to n-1.
  std::mt19937 random(static_cast<uint32_t>(platform::TheClock().Ticks()));
  auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  platform::Clock& clock = platform::TheClock();
  for (;;) {
    ShortString message = SaverMessage(below(6));
    int length = static_cast<int>(message.size());
    // The box is the message plus four columns wide and three rows high: for "Anybody Home?" (13
    // characters) x runs from 1 to 62 and y from 1 to 20.
    int x = below(75 - length) + 1, y = below(20) + 1;
    // Colours run from 1 to 15, so neither the frame nor the text is drawn in black.
    auto frame = static_cast<uint8_t>(below(15) + 1), text = static_cast<uint8_t>(below(15) + 1);
    uint64_t redraw = clock.Ticks() + kRedrawTicks;
    platform::SetTextAttr(frame);
    DrawBox(x, y, kSingleFrame, {message}, BoxLineEnds::kNone, 1, text);
    bool woken = false;
    // Leaves at the first key or at the redraw tick; woken records which of the two it was.
    while (!(woken = platform::KeyPressed()) && clock.Ticks() < redraw)
      platform::WaitForKey(redraw);
    platform::SetTextAttr(0x0F);
    for (int row = y; row <= y + 2; ++row) WriteAt(x, row, std::string(message.size() + 4, ' '));
    if (woken) break;
  }
  while (platform::KeyPressed()) platform::ReadKey();
}

}  // namespace

void ScreenSaver() {
  bool pointerWasShown = MousePresent && MouseShown();
  if (MousePresent) MouseHide();
  bool cursorWasVisible = CursorVisible;
  HideCursor();
  // The shift-state flags cannot be read from a terminal: only a key wakes the saver.
  uint16_t privateCopy[platform::kScreenCells];
  std::copy_n(ScreenBuffer, platform::kScreenCells, privateCopy);
  SaveScreen();
  MoveMessagesUntilKey();
  RestoreScreen();
  // This copy goes back after RestoreScreen, so the buffer ends exactly as it was before the saver
  // started.
  std::copy_n(privateCopy, platform::kScreenCells, ScreenBuffer);
  if (cursorWasVisible) ShowCursor();
  // A pointer hidden for a run stays hidden: that screen takes no clicks.
  if (pointerWasShown) MouseShow();
}
