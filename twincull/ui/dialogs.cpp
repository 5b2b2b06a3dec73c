#include "twincull/ui/dialogs.h"

#include <cctype>
#include <string>

#include "common/box.h"
#include "common/screen.h"
#include "common/screen_areas.h"
#include "common/screen_guard.h"
#include "pictures/screen_images.h"
#include "platform/console.h"
#include "twincull/run/version.h"
#include "twincull/ui/key_wait.h"

bool AreYouSure(const ShortString& title) {
  ShortString shown = title.substr(0, 20);
  int n = static_cast<int>(shown.size());
  ScreenStateGuard keep;
  SaveScreen();
  platform::SetTextAttr(0x1E);
  int x = 26 - n / 2;
  // The question ends its line, so that a console of plain lines shows it.
  DrawBox(x, 10, kDoubleFrame, {shown + ": Are you SURE (Y/N) "}, BoxLineEnds::kTextRows);
  platform::GotoXY(x + n + 21, 11);
  WaitKey("YyNn");
  bool result = std::toupper(static_cast<unsigned char>(LastKey)) == 'Y';
  RestoreScreen();
  return result;
}

void PauseBox() {
  SaveScreen();
  {
    // The box blinks; the messages after the pause must not.
    ScreenStateGuard keep(kMessageArea);
    SetWindow(kWholeScreen);
    platform::GotoXY(20, 24);
    platform::SetTextAttr(0x9A);
    platform::ConsoleWriteLine(std::string(16, ' ') + "[PAUSED]" + std::string(16, ' '));
    WaitKey(" ");
  }
  RestoreScreen();
}

void StampVersion() {
  // Row 1 of the whole screen, whatever window is set; the window and cursor stay.
  ScreenStateGuard keep;
  SetWindow(kWholeScreen);
  platform::GotoXY(31, 1);
  platform::SetTextAttr(0x1E);
  platform::ConsoleWrite(VersionText);
}

void ShowPicture(const ScreenImage& image) {
  ShowScreenImage(image);
  StampVersion();
}

void ShowScanFrame() { ShowPicture(ScanFrame); }

void ShowKeyHelp() {
  HideCursor();
  ShowPicture(KeyHelpScreen);
  WaitKeyOrClick("\r");
  ShowCursor();
}
