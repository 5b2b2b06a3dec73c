/*
 * Drives twincull's options screen through a PtyTerminal. Keys and SGR mouse reports go in through
 * Send, and each Wait method reads the terminal's output until a condition on the screen holds or
 * ReadUntil gives up. MarkOf maps an item number to its mark cell from a fixed table, and Marks
 * reads those cells back. Leave answers the exit code.
 */
#include "tests/support/options_session.h"

#include <string>

namespace {

std::string MouseReport(int code, int column, int row, char final) {
  // Example: MouseReport(0, 13, 16, 'M') is "ESC[<0;13;16M", a left-button press at column 13 of
  // row 16; the final 'm' makes it a release.
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + final;
}

constexpr MarkCell kMarks[] = {{13, 16}, {13, 17}, {13, 18}, {21, 20}, {21, 21},
                               {21, 22}, {21, 23}, {57, 16}, {57, 17}, {57, 18},
                               {57, 19}, {57, 20}, {57, 21}, {58, 23}, {21, 24}};

}  // namespace

MarkCell MarkOf(int item) {
  // Items count from 1, so item 1 is kMarks[0].
  return kMarks[item - 1];
}

OptionsSession::OptionsSession(const std::vector<std::string>& environment,
                               const std::vector<std::string>& arguments)
    : terminal(TWINCULL_BIN, arguments, environment) {}

std::string OptionsSession::Text(int column, int row, int length) const {
  std::string text;
  // Columns stop at 80, so a length that runs past the edge gives a shorter string.
  for (int at = column; at < column + length && at <= 80; ++at) text += terminal.Glyph(at, row);
  return text;
}

bool OptionsSession::WaitForScreen() {
  // The screen counts as drawn when both the version at column 31 of row 1 and the "Options:"
  // label on row 16 are shown.
  return terminal.ReadUntil(
      [this] { return Text(31, 1, 4) == "V2.8" && Text(3, 16, 8) == "Options:"; });
}

bool OptionsSession::WaitForCursor(int column, int row) {
  return WaitForScreen() && terminal.ReadUntil([&] {
    return terminal.Cursor().first == column && terminal.Cursor().second == row;
  });
}

bool OptionsSession::WaitForText(int column, int row, const std::string& text) {
  return terminal.ReadUntil([&] {
    std::string shown;
    // A glyph can be several UTF-8 bytes, so cells are read until the text's byte count is reached
    // rather than for a fixed number of columns.
    for (int at = column; shown.size() < text.size() && at <= 80; ++at)
      shown += terminal.Glyph(at, row);
    return shown == text;
  });
}

bool OptionsSession::WaitForRunEnd() {
  return terminal.ReadUntil([this] {
    for (int row = 2; row <= 20; ++row) {
      if (terminal.Row(row).find("Press SPACE to continue...") != std::string::npos) return true;
    }
    return false;
  });
}

void OptionsSession::Press(int column, int row) {
  terminal.Send(MouseReport(0, column, row, 'M'));
}

void OptionsSession::Release(int column, int row) {
  terminal.Send(MouseReport(0, column, row, 'm'));
}

void OptionsSession::Click(int column, int row) {
  Press(column, row);
  Release(column, row);
}

void OptionsSession::MoveMouse(int column, int row) {
  // Button code 35 is a motion report with no button held.
  terminal.Send(MouseReport(35, column, row, 'M'));
}

bool OptionsSession::MoveMouseAndWait(int column, int row) {
  MoveMouse(column, row);
  return terminal.ReadUntil([&] { return terminal.Glyph(column, row) == "*"; });
}

std::string OptionsSession::Marks() const {
  std::string marks;
  for (int item = 1; item <= 15; ++item) {
    // Item 14 has no mark of its own, so the answer holds the other 14 items.
    if (item != 14) marks += terminal.Glyph(MarkOf(item).column, MarkOf(item).row);
  }
  return marks;
}

int OptionsSession::Leave() {
  terminal.Send("\x1b");
  // Y is sent only once the question box is seen; Wait then collects the exit code either way.
  if (WaitForText(24, 11, "║ Exit: Are you SURE (Y/N) ║")) terminal.Send("y");
  return terminal.Wait();
}
