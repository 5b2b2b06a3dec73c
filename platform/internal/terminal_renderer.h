// Turns the cells into ANSI output, sending only what the terminal does not show yet.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/console_backend.h"
#include "platform/internal/terminal_quirks.h"

namespace platform {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalQuirks quirks) : quirks_(std::move(quirks)) {}

  // The bytes that bring the terminal from what it shows to `view`; empty when nothing changed.
  std::string Render(const ScreenView& view);
  // The terminal's content is unknown (just taken over, resized): the next Render draws all.
  void Invalidate();

 private:
  struct Pen {
    int foreground = 0, background = 0;
    bool bold = false, underline = false, blink = false, reverse = false;
  };
  Pen PenFor(uint8_t attribute) const;
  void SetPen(uint8_t attribute, std::string& out);
  void MoveTo(int column, int row, std::string& out);

  TerminalQuirks quirks_;
  std::array<uint16_t, kScreenCells> shown_{};
  bool shownValid_ = false;
  int attribute_ = -1;        // the attribute the terminal writes with; -1 unknown
  int column_ = 0, row_ = 0;  // where the terminal's cursor is; 0 unknown
  int cursorVisible_ = -1;
};

}  // namespace platform
