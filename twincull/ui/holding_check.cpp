#include "twincull/ui/holding_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/box.h"
#include "common/fatal.h"
#include "common/screen.h"
#include "common/screen_guard.h"
#include "common/sound.h"
#include "platform/console.h"
#include "platform/dos_fs.h"
#include "twincull/run/file_outcome.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/key_wait.h"

namespace {

constexpr size_t kBoxTextMax = 74;
constexpr int kBoxRow = 8;

// The message in rows that fit the box, broken at blanks where it can be, padded to one width.
std::vector<std::string> BoxText(const ShortString& message) {
  std::vector<std::string> rows;
  std::string rest = message;
  while (rest.size() > kBoxTextMax) {
    size_t cut = rest.rfind(' ', kBoxTextMax);
    if (cut == std::string::npos || cut == 0) cut = kBoxTextMax;
    rows.push_back(rest.substr(0, cut));
    rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
  }
  rows.push_back(rest);
  rows.push_back("");
  rows.push_back("Press ENTER to return to the options screen.");
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  for (std::string& row : rows) row.resize(width, ' ');
  return rows;
}

// The options screen stays under the box and comes back whole afterwards.
void ShowHoldingBox(const ShortString& message) {
  std::vector<std::string> rows = BoxText(message);
  ScreenStateGuard keep;
  SaveScreen();
  HideCursor();
  platform::SetTextAttr(0x4F);
  int width = static_cast<int>(rows.front().size()) + 4;
  DrawBox((platform::kScreenColumns - width) / 2 + 1, kBoxRow, kDoubleFrame, rows,
          BoxLineEnds::kAllRows, 1);
  Beep();
  WaitKey("\r");
  RestoreScreen();
  ShowCursor();
}

}  // namespace

bool HoldingAreaReady(bool interactive) {
  if (RunOptions.ReportOnly || RunOptions.TempArea.empty()) return true;
  // --clean asks for a holding area whatever the run does with its copies.
  if (!interactive && RunOptions.RenameInstead && !RunOptions.Clean) return true;
  int error = dos::CheckWritableDirectory(RunOptions.TempArea);
  if (error == dos::kOk) return true;
  ShortString message =
      OutcomeNote::Failure("TEMPAREA " + RunOptions.TempArea + " cannot hold removed files", error)
          .Text();
  if (RunOptions.Go) StopOnBadInput(message);
  ShowHoldingBox(message);
  return false;
}
