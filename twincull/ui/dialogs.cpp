#include "twincull/ui/dialogs.h"

#include <cctype>
#include <string>

#include "common/screen.h"
#include "platform/console.h"
#include "pictures/screen_images.h"
#include "twincull/ui/key_wait.h"
#include "twincull/run/version.h"

namespace {
constexpr char kDoubleHorizontal = '\xCD';
}  // namespace

bool AreYouSure(const ShortString& title) {
  ShortString shown = title.substr(0, 20);
  int n = static_cast<int>(shown.size());
  SaveScreen();
  uint8_t attribute = platform::TextAttr();
  platform::SetTextAttr(0x1E);
  int x = 26 - n / 2;
  std::string line(static_cast<size_t>(n) + 21, kDoubleHorizontal);
  platform::GotoXY(x, 10);
  platform::ConsoleWrite("\xC9" + line + "\xBB");
  platform::GotoXY(x, 11);
  platform::ConsoleWriteLine("\xBA" + shown + ": Are you SURE (Y/N) \xBA");
  platform::GotoXY(x, 12);
  platform::ConsoleWrite("\xC8" + line + "\xBC");
  platform::GotoXY(x + n + 21, 11);
  WaitKey("YyNn");
  bool result = std::toupper(static_cast<unsigned char>(LastKey)) == 'Y';
  RestoreScreen();
  platform::SetTextAttr(attribute);
  return result;
}

void PauseBox() {
  SaveScreen();
  // The box blinks; the messages after the pause must not.
  uint8_t attribute = platform::TextAttr();
  platform::Window(1, 1, platform::kScreenColumns, platform::kScreenRows);
  platform::GotoXY(20, 24);
  platform::SetTextAttr(0x9A);
  platform::ConsoleWriteLine(std::string(16, ' ') + "[PAUSED]" + std::string(16, ' '));
  WaitKey(" ");
  platform::Window(2, 6, 77, 20);
  RestoreScreen();
  platform::SetTextAttr(attribute);
}

void StampVersion() {
  // Row 1 of the whole screen, whatever window is set; the window and cursor stay.
  platform::WindowRect window = platform::CurrentWindow();
  int column = platform::WhereX(), row = platform::WhereY();
  uint8_t attribute = platform::TextAttr();
  platform::Window(1, 1, platform::kScreenColumns, platform::kScreenRows);
  platform::GotoXY(31, 1);
  platform::SetTextAttr(0x1E);
  platform::ConsoleWrite(VersionText);
  platform::SetTextAttr(attribute);
  platform::Window(window.left, window.top, window.right, window.bottom);
  platform::GotoXY(column, row);
}

void ShowScanFrame() {
  ShowScreenImage(ScanFrame);
  StampVersion();
}

void ShowKeyHelp() {
  HideCursor();
  ShowScreenImage(KeyHelpScreen);
  StampVersion();
  WaitKeyOrClick("\r");
  ShowCursor();
}
