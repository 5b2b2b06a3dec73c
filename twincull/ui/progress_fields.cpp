#include "twincull/ui/progress_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

int BarLengthAt(int64_t linesRead) {
  if (RunTotals.TotalFiles <= 0) return 0;
  return static_cast<int>(Rounded(static_cast<double>(linesRead) * 78.0 / RunTotals.TotalFiles));
}

}  // namespace

void ShowMessageArea() {
  SetWindow(kMessageArea);
  platform::SetTextAttr(kMessageAttr);
}

const std::string ProgressBarText = std::string(37, '\xB0') + "%50" + std::string(38, '\xB0');

int BarLength() {
  return BarLengthAt(RunTotals.LinesRead);
}

int32_t LinesForBarLength(int length) {
  if (RunTotals.TotalFiles <= 0) return INT32_MAX;
  // Near the answer by arithmetic, then settled by the bar's own rounding.
  auto lines = std::max<int64_t>(0, static_cast<int64_t>((length - 0.5) * RunTotals.TotalFiles / 78.0));
  while (lines > 0 && BarLengthAt(lines - 1) >= length) --lines;
  while (BarLengthAt(lines) < length) ++lines;
  return static_cast<int32_t>(std::min<int64_t>(lines, INT32_MAX));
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
