#include "platform/internal/terminal_renderer.h"

#include "platform/cp437.h"

namespace platform {
namespace {
// PC colour numbers (blue is 1) in ANSI order (red is 1).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A cell as the terminal shows it, the mouse pointer over it included.
uint16_t ShownCell(const ScreenView& view, int cell) {
  const MousePointer& pointer = view.pointer;
  uint16_t word = view.cells[cell];
  if (!pointer.shown || cell != (pointer.row - 1) * kScreenColumns + pointer.column - 1)
    return word;
  return static_cast<uint16_t>((word & pointer.screenMask) ^ pointer.cursorMask);
}
}  // namespace

void TerminalRenderer::Invalidate() {
  shownValid_ = false;
  attribute_ = -1;
  column_ = row_ = 0;
  cursorVisible_ = -1;
}

TerminalRenderer::Pen TerminalRenderer::PenFor(uint8_t attribute) const {
  Pen pen;
  bool bright = attribute & 0x08;
  pen.blink = quirks_.blink && (attribute & 0x80);
  if (quirks_.colours < 8) {
    // A monochrome terminal keeps apart what the colours tell apart: a background lighter than
    // blue is reverse video; bright red, magenta, yellow and white letters are bold; blue and
    // cyan ones are underlined; the others plain.
    int foreground = attribute & 7;
    bool reddish = foreground & 4;
    pen.foreground = 39;
    pen.background = 49;
    pen.bold = bright && reddish;
    pen.underline = (foreground & 1) && !reddish;
    pen.reverse = ((attribute >> 4) & 7) >= 2;
    return pen;
  }
  pen.foreground = 30 + kAnsiColour[attribute & 7] + (bright && !quirks_.brightIsBold ? 60 : 0);
  pen.bold = bright && quirks_.brightIsBold;
  pen.background = 40 + kAnsiColour[(attribute >> 4) & 7];
  return pen;
}

void TerminalRenderer::SetPen(uint8_t attribute, std::string& out) {
  if (attribute_ == attribute) return;
  Pen pen = PenFor(attribute);
  std::string codes;
  auto add = [&codes](int code) { codes += (codes.empty() ? "" : ";") + std::to_string(code); };
  if (attribute_ < 0) {
    add(0);
    if (pen.bold) add(1);
    if (pen.underline) add(4);
    if (pen.blink) add(5);
    if (pen.reverse) add(7);
    add(pen.foreground);
    add(pen.background);
  } else {
    Pen old = PenFor(static_cast<uint8_t>(attribute_));
    if (pen.bold != old.bold) add(pen.bold ? 1 : 22);
    if (pen.underline != old.underline) add(pen.underline ? 4 : 24);
    if (pen.blink != old.blink) add(pen.blink ? 5 : 25);
    if (pen.reverse != old.reverse) add(pen.reverse ? 7 : 27);
    if (pen.foreground != old.foreground) add(pen.foreground);
    if (pen.background != old.background) add(pen.background);
  }
  attribute_ = attribute;
  if (!codes.empty()) out += "\x1b[" + codes + "m";
}

void TerminalRenderer::MoveTo(int column, int row, std::string& out) {
  if (column == column_ && row == row_) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  column_ = column;
  row_ = row;
}

std::string TerminalRenderer::Render(const ScreenView& view) {
  std::string out;
  bool wrote = false;
  for (int cell = 0; cell < kScreenCells; ++cell) {
    uint16_t word = ShownCell(view, cell);
    if (shownValid_ && shown_[cell] == word) continue;
    if (quirks_.lastCellScrolls && cell == kScreenCells - 1) continue;
    if (!wrote && cursorVisible_ != 0) out += quirks_.hideCursor;
    if (!wrote) cursorVisible_ = 0;
    wrote = true;
    MoveTo(cell % kScreenColumns + 1, cell / kScreenColumns + 1, out);
    SetPen(static_cast<uint8_t>(word >> 8), out);
    out += Cp437Glyph(static_cast<unsigned char>(word & 0xFF));
    shown_[cell] = word;
    // After the last column the terminal's cursor waits at the margin: its place is unknown.
    column_ = column_ == kScreenColumns ? 0 : column_ + 1;
  }
  shownValid_ = true;
  if (view.cursorVisible) {
    MoveTo(view.cursorColumn, view.cursorRow, out);
    if (cursorVisible_ != 1) out += quirks_.showCursor;
    cursorVisible_ = 1;
  } else if (cursorVisible_ != 0) {
    out += quirks_.hideCursor;
    cursorVisible_ = 0;
  }
  return out;
}

}  // namespace platform
