#include "twincull/ui/progress_fields.h"

#include <algorithm>
#include <cmath>

#include "common/dates.h"
#include "common/screen_areas.h"
#include "common/screen_guard.h"
#include "common/strings.h"
#include "platform/console.h"
#include "twincull/run/run_totals.h"

namespace {

constexpr uint8_t kBarAttr = 0x4E;

// The characters of the percentage now on the screen.
size_t percentageShown = 0;

// Writes one field at a whole-screen place and gives `windowAfter` back, with the cursor and the
// attribute as they were.
void WriteField(int column, int row, const std::string& text, uint8_t attribute = kMessageAttr,
                const platform::WindowRect& windowAfter = kMessageArea) {
  ScreenStateGuard keep(windowAfter);
  SetWindow(kWholeScreen);
  platform::GotoXY(column, row);
  platform::SetTextAttr(attribute);
  platform::ConsoleWrite(text);
}

// Rounds to the nearest whole number, halves away from zero.
int64_t Rounded(double value) {
  return static_cast<int64_t>(std::lround(value));
}

}  // namespace

void ShowMessageArea() {
  SetWindow(kMessageArea);
  platform::SetTextAttr(kMessageAttr);
}

const std::string ProgressBarText = std::string(37, '\xB0') + "%50" + std::string(38, '\xB0');

int BarLength() {
  if (RunTotals.TotalFiles <= 0) return 0;
  return static_cast<int>(Rounded(RunTotals.LinesRead * 78.0 / RunTotals.TotalFiles));
}

void ShowListCounters() {
  WriteField(29, 3, IntToText(RunTotals.TotalDirectories));
  WriteField(23, 4, IntToText(RunTotals.TotalFiles));
}

void ShowScanCounters(bool scanStart) {
  WriteField(62, 3, IntToText(RunTotals.DuplicatesDeleted));
  std::string percentage = "0";
  if (!scanStart && RunTotals.LinesRead > 0) {
    percentage = std::to_string(Rounded(RunTotals.DuplicatesDeleted * 100.0 / RunTotals.LinesRead));
  }
  // The field is cleared as it is written: a shorter number keeps no digit of the one before.
  if (scanStart) percentageShown = 0;
  std::string field = percentage;
  field.resize(std::max(percentage.size(), percentageShown), ' ');
  percentageShown = percentage.size();
  WriteField(75, 3, field);
  WriteField(54, 4, SizeText(RunTotals.SpaceSaved));
}

void ShowTotalsAsLines() {
  platform::ConsoleWriteLine("Total Directories: " + IntToText(RunTotals.TotalDirectories));
  platform::ConsoleWriteLine("Total Files: " + IntToText(RunTotals.TotalFiles));
  platform::ConsoleWriteLine("Duplicates Deleted: " + IntToText(RunTotals.DuplicatesDeleted));
  ShortString saved = SizeText(RunTotals.SpaceSaved);
  platform::ConsoleWriteLine("Space Saved: " + saved.substr(saved.find_first_not_of(' ')));
}

void ShowProgressBar(int length, const platform::WindowRect& windowAfter) {
  WriteField(2, 22, ProgressBarText.substr(0, static_cast<size_t>(length)), kBarAttr, windowAfter);
}
