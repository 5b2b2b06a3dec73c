// Twincull without -GO in an 80x25 pseudo-terminal in the working directory, driven on its
// options screen by keys and by the terminal's mouse reports (SGR form).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/pty_terminal.h"

class OptionsSession {
 public:
  explicit OptionsSession(const std::vector<std::string>& environment,
                          const std::vector<std::string>& arguments = {});

  // Wait for the options screen (with the cursor on the mark at `column`, `row`).
  bool WaitForScreen();
  bool WaitForCursor(int column, int row);
  // Waits for `text` (UTF-8) at `column` of `row`.
  bool WaitForText(int column, int row, const std::string& text);
  // Waits for the end of a run: its "Press SPACE to continue..." line.
  bool WaitForRunEnd();

  void Key(const std::string& bytes) { terminal.Send(bytes); }
  void Press(int column, int row);
  void Release(int column, int row);
  void Click(int column, int row);
  void MoveMouse(int column, int row);
  // Moves the mouse there and waits until the pointer is drawn: every earlier input is handled.
  bool MoveMouseAndWait(int column, int row);

  // The marks of items 1-15 as "X" and blank, in item order.
  std::string Marks() const;
  std::string Text(int column, int row, int length) const;
  // ESC, then Y at the question; the exit code.
  int Leave();

  PtyTerminal terminal;
};

// The mark cell of an options-screen item (1-15; 14 is START, where the cursor waits).
struct MarkCell {
  int column, row;
};
inline void PrintTo(const MarkCell& cell, std::ostream* out) {
  *out << cell.column << "," << cell.row;
}
MarkCell MarkOf(int item);
