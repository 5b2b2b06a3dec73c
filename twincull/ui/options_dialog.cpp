#include "twincull/ui/options_dialog.h"

#include <iterator>

#include "common/screen.h"
#include "mouse/mouse.h"
#include "pictures/screen_images.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "twincull/run/options.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/key_wait.h"

namespace {

using namespace platform::key;
using namespace platform::scan;

constexpr uint8_t kMarkAttr = 0x1E;

// The mouse pointer: a "*" in the cell's blink and intensity bits XOR 1Fh.
constexpr uint8_t kPointerCharacter = '*';
constexpr uint8_t kPointerForeground = 0x87;
constexpr uint8_t kPointerBackground = 0x01;

// TAB, the 0 of an extended key, ESC, carriage return and blank.
const ShortString kScreenKeys("\t\0\x1b\r ", 5);

// The START button: the word START and the blank after it take clicks.
constexpr int kStartItem = 14, kStartRow = 23, kStartFirstColumn = 58, kStartLastColumn = 63;

enum class Kind {
  kSetOn,   // marked while the switch is on
  kSetOff,  // marked while the switch is off
  kToggle,
  kToggleFirst,  // Delete First: toggled, the other preferences off
  kPreference,   // one of the other preferences: on, the rest off
  kStart,
};

struct Item {
  int number;
  int column, row;  // the mark's cell (START: where the cursor waits)
  OptionFlag option;
  Kind kind;
};

// In the order of TAB and cursor down.
constexpr Item kItems[] = {
    {1, 13, 16, &RunOptionsRecord::Interactive, Kind::kSetOn},
    {2, 13, 17, &RunOptionsRecord::Interactive, Kind::kSetOff},
    {3, 13, 18, &RunOptionsRecord::ReportOnly, Kind::kToggle},
    {4, 21, 20, &RunOptionsRecord::CheckSize, Kind::kToggle},
    {5, 21, 21, &RunOptionsRecord::SameDate, Kind::kToggle},
    {6, 21, 22, &RunOptionsRecord::CompareFiles, Kind::kToggle},
    {7, 21, 23, &RunOptionsRecord::CheckExt, Kind::kToggle},
    {15, 21, 24, &RunOptionsRecord::NoNums, Kind::kToggle},
    {8, 57, 16, &RunOptionsRecord::DeleteFirst, Kind::kToggleFirst},
    {9, 57, 17, &RunOptionsRecord::KeepOldest, Kind::kPreference},
    {10, 57, 18, &RunOptionsRecord::KeepNewest, Kind::kPreference},
    {11, 57, 19, &RunOptionsRecord::KeepOldestDir, Kind::kPreference},
    {12, 57, 20, &RunOptionsRecord::KeepNewestDir, Kind::kPreference},
    {13, 57, 21, &RunOptionsRecord::RenameInstead, Kind::kToggle},
    {kStartItem, kStartFirstColumn, kStartRow, nullptr, Kind::kStart},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

int OrderOf(int number) {
  for (int at = 0; at < kItemCount; ++at) {
    if (kItems[at].number == number) return at;
  }
  return 0;
}

const Item& ItemNumber(int number) {
  return kItems[OrderOf(number)];
}

// The item `steps` places on in the order of TAB, round from the last to the first.
int ItemAfter(int number, int steps) {
  return kItems[(OrderOf(number) + steps + kItemCount) % kItemCount].number;
}

bool IsMarked(const Item& item) {
  bool on = RunOptions.*item.option;
  return item.kind == Kind::kSetOff ? !on : on;
}

void ShowOptionsScreen() {
  platform::Window(1, 1, platform::kScreenColumns, platform::kScreenRows);
  ShowPicture(OptionsScreen);
}

void DrawMarks() {
  platform::SetTextAttr(kMarkAttr);
  for (const Item& item : kItems) {
    if (item.kind == Kind::kStart) continue;
    platform::GotoXY(item.column, item.row);
    platform::ConsoleWrite(IsMarked(item) ? "X" : " ");
  }
}

// The run of the current mode; the screen comes back afterwards with START current. The
// pointer is hidden for every run, keyed or clicked: its screens take no clicks.
void StartRun(const OptionsRuns& runs, int& current) {
  if (MousePresent) MouseHide();
  if (RunOptions.Interactive) {
    runs.RunInteractive();
  } else {
    runs.RunNonInteractive();
  }
  ShowOptionsScreen();
  current = kStartItem;
  if (MousePresent) MouseShow();
}

// Acts on an item as its kind says; START starts the run.
void ActOn(const Item& item, const OptionsRuns& runs, int& current) {
  switch (item.kind) {
    case Kind::kSetOn:
      SetOptionFlag(item.option, true);
      break;
    case Kind::kSetOff:
      SetOptionFlag(item.option, false);
      break;
    case Kind::kToggle:
      SetOptionFlag(item.option, !(RunOptions.*item.option));
      break;
    case Kind::kToggleFirst:
      SetDeletePreference(item.option, !(RunOptions.*item.option));
      break;
    case Kind::kPreference:
      SetDeletePreference(item.option, true);
      break;
    case Kind::kStart:
      StartRun(runs, current);
      break;
  }
}

void ShowOptionsHelp() {
  HideCursor();
  ShowPicture(OptionsHelpScreen);
  WaitKeyOrClick("\r");
  // The click that ends the help must not also land on the options screen.
  if (MouseButtons != 0) MouseWaitRelease();
  ShowCursor();
  ShowOptionsScreen();
}

// The item whose mark is at the cell (a click must hit the mark itself), or START's number.
int ItemClicked(int column, int row) {
  if (row == kStartRow && column >= kStartFirstColumn && column <= kStartLastColumn) {
    return kStartItem;
  }
  for (const Item& item : kItems) {
    if (item.kind != Kind::kStart && item.column == column && item.row == row) return item.number;
  }
  return 0;
}

void HandleClick(const OptionsRuns& runs, int& current) {
  MouseWaitRelease();
  MouseHide();
  if (int clicked = ItemClicked(MouseColumn, MouseRow)) {
    current = clicked;
    ActOn(ItemNumber(clicked), runs, current);
  }
  DrawMarks();
  MouseShow();
}

// False when the operator leaves the screen.
bool HandleKey(const OptionsRuns& runs, int& current) {
  switch (LastKey) {
    case kTab:
      current = ItemAfter(current, 1);
      break;
    case kExtended:
      switch (platform::ReadKey()) {
        case kDown:
          current = ItemAfter(current, 1);
          break;
        case kShiftTab:
        case kUp:
          current = ItemAfter(current, -1);
          break;
        case kLeft:
          current = 1;
          break;
        case kRight:
          current = 8;
          break;
        case kF1:
          ShowOptionsHelp();
          break;
        default:
          break;
      }
      break;
    case kEnter:
    case kSpace:
      ActOn(ItemNumber(current), runs, current);
      break;
    case kEsc:
      return !AreYouSure(" Exit");
    default:
      break;
  }
  return true;
}

}  // namespace

void OptionsDialog(const OptionsRuns& runs) {
  int current = 1;
  ShowOptionsScreen();
  if (MousePresent) {
    MouseReset();
    MouseSetTextPointer(kPointerCharacter, kPointerForeground, kPointerBackground);
    MouseShow();
  }
  for (;;) {
    DrawMarks();
    const Item& item = ItemNumber(current);
    platform::GotoXY(item.column, item.row);
    WaitKeyOrClick(kScreenKeys);
    if (MouseButtons != 0) {
      HandleClick(runs, current);
    } else if (!HandleKey(runs, current)) {
      return;
    }
  }
}
