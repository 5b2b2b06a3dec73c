#include "twincull/ui/screen_saver.h"

#include <algorithm>
#include <random>
#include <string>

#include "common/dates.h"
#include "common/screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "mouse/mouse.h"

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

}  // namespace

void ScreenSaver() {
  bool pointerWasShown = MousePresent && MouseShown();
  if (MousePresent) MouseHide();
  uint8_t attribute = platform::TextAttr();
  bool cursorWasVisible = CursorVisible;
  HideCursor();
  // The shift-state flags cannot be read from a terminal: only a key wakes the saver.
  uint16_t privateCopy[platform::kScreenCells];
  std::copy_n(ScreenBuffer, platform::kScreenCells, privateCopy);
  platform::WindowRect window = platform::CurrentWindow();
  SaveScreen();
  platform::Window(1, 1, platform::kScreenColumns, platform::kScreenRows);
  platform::SetTextAttr(0x0F);
  platform::ClrScr();
  std::mt19937 random(static_cast<uint32_t>(platform::TheClock().Ticks()));
  auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  platform::Clock& clock = platform::TheClock();
  for (;;) {
    ShortString message = SaverMessage(below(6));
    int length = static_cast<int>(message.size());
    int x = below(75 - length) + 1, y = below(20) + 1;
    auto frame = static_cast<uint8_t>(below(15) + 1), text = static_cast<uint8_t>(below(15) + 1);
    uint64_t redraw = clock.Ticks() + kRedrawTicks;
    std::string line(static_cast<size_t>(length) + 2, '\xC4');
    platform::SetTextAttr(frame);
    WriteAt(x, y, "\xDA" + line + "\xBF");
    WriteAt(x, y + 1, "\xB3 ");
    platform::SetTextAttr(text);
    platform::ConsoleWrite(message);
    platform::SetTextAttr(frame);
    platform::ConsoleWrite(" \xB3");
    WriteAt(x, y + 2, "\xC0" + line + "\xD9");
    bool woken = false;
    while (!(woken = platform::KeyPressed()) && clock.Ticks() < redraw)
      platform::WaitForKey(redraw);
    platform::SetTextAttr(0x0F);
    for (int row = y; row <= y + 2; ++row) WriteAt(x, row, std::string(line.size() + 2, ' '));
    if (woken) break;
  }
  // The key that woke the saver answers nothing.
  while (platform::KeyPressed()) platform::ReadKey();
  platform::Window(window.left, window.top, window.right, window.bottom);
  RestoreScreen();
  std::copy_n(privateCopy, platform::kScreenCells, ScreenBuffer);
  platform::SetTextAttr(attribute);
  if (cursorWasVisible) ShowCursor();
  // A pointer hidden for a run stays hidden: that screen takes no clicks.
  if (pointerWasShown) MouseShow();
}
