/*
 * Keeps an emulated 80×25 text screen as two cell arrays, one monochrome and one colour, with
 * `cells` pointing at the one the backend shows. Writes go through PutChar and PutGlyph into the
 * current window, handling the cursor, wrapping and scrolling. In full-screen mode each change
 * ends in ConsoleFlush, which hands the whole state to the backend. Otherwise the span written on
 * the cursor's row is tracked and sent as plain lines through PutLine. The backend is chosen on
 * first use and ShutDown is registered to give the terminal back. ConsoleReplacement saves the
 * whole state and restores it afterwards.
 */
#include "platform/console.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/console_backend.h"
#include "platform/internal/plain_backend.h"
#include "platform/process.h"
#include "platform/speaker.h"
#include "platform/internal/terminal_backend.h"

namespace platform {
namespace {

// A space in attribute 07h.
constexpr uint16_t kBlank = 0x0720;

struct Console {
  uint16_t monochrome[kScreenCells] = {};
  uint16_t colour[kScreenCells] = {};
  uint16_t* cells = nullptr;
  // The window is 1-based and inclusive, in whole-screen coordinates; it starts as the full
  // screen.
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
  int x = 1, y = 1;  // whole-screen cursor
  uint8_t attribute = 0x07;
  bool cursorVisible = true;
  MousePointer pointer;
  bool fullScreen = false;
  // Line mode: the span of the cursor's row written since the last line end (row 0: none;
  // empty when echoFirst > echoLast).
  int echoRow = 0, echoFirst = 0, echoLast = 0;
  // Line mode: a carriage return sent the row's line, so its line feed sends nothing more.
  bool lineSent = false;
  // As plain lines, what a long line wrote before the screen's wrap: one line, not two.
  std::string wrapped;
  // Lines that wait for the full screen to be given back.
  std::vector<std::string> afterScreen;
};

Console console;
// backend is the backend in use. ownBackend owns it only when this file made it; a
// ConsoleReplacement backend is not owned here.
ConsoleBackend* backend = nullptr;
std::unique_ptr<ConsoleBackend> ownBackend;

void PutAfterScreenLines() {
  for (const std::string& line : console.afterScreen) backend->PutLine(line);
  console.afterScreen.clear();
}

// Every way out of the program gives the terminal back as it was.
void ShutDown() {
  // The order matters: the pending line goes out first, then a final frame while still full
  // screen, then the screen is given back, and only then do the queued lines appear on the
  // restored terminal.
  FinishPendingLine();
  ConsoleFlush();
  console.fullScreen = false;
  backend->GiveScreenBack();
  PutAfterScreenLines();
}

void StartScreen() {
  console = Console{};
  std::fill(std::begin(console.monochrome), std::end(console.monochrome), kBlank);
  std::fill(std::begin(console.colour), std::end(console.colour), kBlank);
  // Both arrays start blank; only the one the backend shows is written through.
  console.cells = backend->ShowsColour() ? console.colour : console.monochrome;
}

void InstallOwnBackend() {
  backend = ownBackend.get();
  StartScreen();
  AddExitHandler(ShutDown);
}

ConsoleBackend& Backend() {
  if (!backend) {
    // Both stdin and stdout must be terminals. A terminal backend that cannot be made falls back
    // to plain lines.
    bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    if (terminal) ownBackend = MakeTerminalBackend();
    if (!ownBackend) ownBackend = MakePlainBackend();
    InstallOwnBackend();
  }
  return *backend;
}

uint16_t& CellAt(int column, int row) {
  // For example, column 3 of row 2 is index 80 + 2 = 82.
  return console.cells[(row - 1) * kScreenColumns + (column - 1)];
}

bool RowPending() {
  return console.echoRow != 0 && console.echoFirst <= console.echoLast;
}

bool LinePending() {
  return RowPending() || !console.wrapped.empty();
}

// Appends the text written on the pending row.
void AppendRowText(std::string& text) {
  if (!RowPending()) return;
  for (int column = console.echoFirst; column <= console.echoLast; ++column) {
    text += static_cast<char>(CellAt(column, console.echoRow) & 0xFF);
  }
}

void EmitLine() {
  // One buffer serves every line: a run may write a million of them.
  static std::string text;
  text.assign(console.wrapped);
  console.wrapped.clear();
  AppendRowText(text);
  // For an all-blank line, find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
  // becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  console.echoRow = 0;
  Backend().PutLine(text);
}

void DropPendingLine() {
  // Wrapped text is never lost: it forces the row's span out with it. Otherwise the span is just
  // dropped as the cursor moves away.
  if (!console.wrapped.empty()) EmitLine();
  console.echoRow = 0;
  console.lineSent = false;
}

void ScrollUp() {
  // Only the window scrolls; the new bottom row is blanked in the current attribute.
  int width = console.right - console.left + 1;
  for (int row = console.top; row < console.bottom; ++row) {
    std::copy_n(&CellAt(console.left, row + 1), width, &CellAt(console.left, row));
  }
  uint16_t blank = static_cast<uint16_t>(console.attribute << 8 | ' ');
  for (int column = console.left; column <= console.right; ++column) {
    CellAt(column, console.bottom) = blank;
  }
}

void LineFeed() {
  // In line mode the row goes out as a line, unless a carriage return or a wrap has already sent
  // it.
  if (!console.fullScreen && !console.lineSent) EmitLine();
  console.lineSent = false;
  if (console.y < console.bottom) {
    ++console.y;
  } else {
    ScrollUp();
  }
}

void NoteWritten(int column) {
  if (console.fullScreen) return;
  console.lineSent = false;
  // Writing on a new row restarts the span; further writes only widen it.
  if (console.echoRow != console.y) {
    console.echoRow = console.y;
    console.echoFirst = console.echoLast = column;
  }
  console.echoFirst = std::min(console.echoFirst, column);
  console.echoLast = std::max(console.echoLast, column);
}

void PutGlyph(unsigned char c) {
  CellAt(console.x, console.y) = static_cast<uint16_t>(console.attribute << 8 | c);
  NoteWritten(console.x);
  if (++console.x > console.right) {
    console.x = console.left;
    if (!console.fullScreen) {
      // At the wrap, the row's text moves into wrapped and lineSent stops the feed from sending
      // it. With an 80-column window, 85 characters thus go out as one line of 85.
      AppendRowText(console.wrapped);
      console.echoRow = 0;
      console.lineSent = true;
    }
    LineFeed();
  }
}

bool IsControl(unsigned char c) {
  return c == 0x07 || c == 0x08 || c == 0x0A || c == 0x0D;
}

// How many glyphs lead `text` and fit before the window's right edge: they are written in one
// step, as PutGlyph would write them one by one (a million lines pass here).
size_t GlyphsBeforeTheEdge(std::string_view text) {
  if (console.x >= console.right) return 0;
  // The room stops one column short of the right edge, so the last column goes through PutGlyph,
  // which wraps. For example, x=75 and right=80 give room for columns 75 to 79.
  size_t room = static_cast<size_t>(console.right - console.x);
  size_t glyphs = 0;
  size_t most = std::min(room, text.size());
  while (glyphs < most && !IsControl(static_cast<unsigned char>(text[glyphs]))) ++glyphs;
  return glyphs;
}

void PutGlyphsInRow(std::string_view glyphs) {
  uint16_t* cell = &CellAt(console.x, console.y);
  for (char c : glyphs) {
    *cell++ = static_cast<uint16_t>(console.attribute << 8 | static_cast<unsigned char>(c));
  }
  // Marking the first and the last column widens the span as writing each glyph would.
  NoteWritten(console.x);
  console.x += static_cast<int>(glyphs.size());
  NoteWritten(console.x - 1);
}

void PutChar(unsigned char c) {
  switch (c) {
    case 0x07:
      // A bell is a short 800 Hz tone.
      SpeakerTone(800);
      SpeakerSilence();
      return;
    case 0x08:
      if (console.x > console.left) --console.x;
      // A mark written and backed over (the turning progress mark) is no part of a plain line.
      if (console.echoRow == console.y && console.echoLast == console.x) --console.echoLast;
      return;
    case 0x0A:
      LineFeed();
      return;
    case 0x0D:
      // What comes after a carriage return overwrites the row: in plain lines, a line of its own.
      if (!console.fullScreen && LinePending()) {
        EmitLine();
        console.lineSent = true;
      }
      console.x = console.left;
      return;
    default:
      PutGlyph(c);
  }
}

}  // namespace

struct ConsoleReplacement::Replaced {
  Console console;
  ConsoleBackend* backend;
  std::unique_ptr<ConsoleBackend> ownBackend;
};

ConsoleReplacement::ConsoleReplacement(ConsoleBackend* newBackend)
    : replaced_(new Replaced{console, backend, std::move(ownBackend)}) {
  backend = newBackend;
  StartScreen();
}

ConsoleReplacement::~ConsoleReplacement() {
  console = replaced_->console;
  backend = replaced_->backend;
  ownBackend = std::move(replaced_->ownBackend);
}

void ConsoleLinesToStandardError() {
  // This takes effect only before any backend has been chosen.
  if (backend) return;
  ownBackend = MakePlainBackend(stderr);
  InstallOwnBackend();
  SpeakerToStandardError();
}

ConsoleBackend& TheConsoleBackend() {
  return Backend();
}

void FinishPendingLine() {
  if (LinePending()) EmitLine();
}

void ConsoleCatchUp(bool mayBlock) {
  // Catching up matters only while the full screen is shown; in line mode nothing is drawn.
  if (!backend || !console.fullScreen) return;
  if (mayBlock) {
    backend->Settle();
  } else {
    backend->CatchUp();
  }
}

bool ConsoleOutputLost() {
  return backend && backend->OutputLost();
}

uint16_t* VideoMemory(uint16_t segment) {
  // Backend() runs first so the arrays have been blanked before the caller writes into them; any
  // other segment gives nullptr.
  Backend();
  if (segment == kMonochromeSegment) return console.monochrome;
  if (segment == kColourSegment) return console.colour;
  return nullptr;
}

void ConsoleWrite(std::string_view text) {
  Backend();
  for (size_t at = 0; at < text.size();) {
    // Plain glyphs go in batches; control bytes and the right-edge column go one at a time through
    // PutChar.
    size_t glyphs = GlyphsBeforeTheEdge(text.substr(at));
    if (glyphs == 0) {
      PutChar(static_cast<unsigned char>(text[at++]));
    } else {
      PutGlyphsInRow(text.substr(at, glyphs));
      at += glyphs;
    }
  }
  ConsoleFlush();
}

void ConsoleWriteGlyphs(std::string_view text) {
  Backend();
  // Every byte, control bytes included, is drawn as a glyph.
  for (char c : text) PutGlyph(static_cast<unsigned char>(c));
  ConsoleFlush();
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\r\n");
}

void Window(int left, int top, int right, int bottom) {
  // A window outside the screen or turned inside out is ignored and changes nothing.
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  DropPendingLine();
  console.left = left;
  console.top = top;
  console.right = right;
  console.bottom = bottom;
  console.x = left;
  console.y = top;
}

WindowRect CurrentWindow() {
  return {console.left, console.top, console.right, console.bottom};
}

void GotoXY(int column, int row) {
  // Coordinates are relative to the window; a position outside it is ignored.
  int x = console.left + column - 1, y = console.top + row - 1;
  if (column < 1 || row < 1 || x > console.right || y > console.bottom) return;
  DropPendingLine();
  console.x = x;
  console.y = y;
  ConsoleFlush();
}

int WhereX() {
  return console.x - console.left + 1;
}
int WhereY() {
  return console.y - console.top + 1;
}
uint8_t TextAttr() {
  return console.attribute;
}
void SetTextAttr(uint8_t attribute) {
  console.attribute = attribute;
}

void ClrScr() {
  Backend();
  DropPendingLine();
  uint16_t blank = static_cast<uint16_t>(console.attribute << 8 | ' ');
  for (int row = console.top; row <= console.bottom; ++row) {
    for (int column = console.left; column <= console.right; ++column) CellAt(column, row) = blank;
  }
  console.x = console.left;
  console.y = console.top;
  ConsoleFlush();
}

void ClrEol() {
  Backend();
  uint16_t blank = static_cast<uint16_t>(console.attribute << 8 | ' ');
  for (int column = console.x; column <= console.right; ++column) CellAt(column, console.y) = blank;
  ConsoleFlush();
}

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  // The cursor is hidden when bit 20h of the start line is set or the start lies below the end.
  console.cursorVisible = (startLine & 0x20) == 0 && startLine <= endLine;
  ConsoleFlush();
}

void SetMousePointerShape(uint16_t screenMask, uint16_t cursorMask) {
  console.pointer.screenMask = screenMask;
  console.pointer.cursorMask = cursorMask;
  ConsoleFlush();
}

void ShowMousePointer(bool shown) {
  console.pointer.shown = shown;
  ConsoleFlush();
}

void EnterFullScreen() {
  if (console.fullScreen) return;
  FinishPendingLine();
  // If the backend refuses the screen, the console stays in line mode.
  if (!Backend().TakeScreen()) return;
  console.fullScreen = true;
  ConsoleFlush();
}

void LeaveFullScreen() {
  Backend();
  if (console.fullScreen) {
    ConsoleFlush();
    backend->GiveScreenBack();
    console.fullScreen = false;
    PutAfterScreenLines();
  }
  Window(1, 1, kScreenColumns, kScreenRows);
  // The cursor is left on the bottom row of the full screen.
  console.y = kScreenRows;
}

bool FullScreenShown() {
  return console.fullScreen;
}

void ShowAfterScreen(const std::vector<std::string>& lines) {
  Backend();
  FinishPendingLine();
  for (const std::string& line : lines) {
    if (console.fullScreen) {
      // While the full screen is shown, lines are queued until it is given back.
      console.afterScreen.push_back(line);
    } else {
      backend->PutLine(line);
    }
  }
}

// The terminal follows every change at once, as a long file operation or a child program may
// come next; only changed cells go out, so this stays cheap.
void ConsoleFlush() {
  // In line mode nothing is presented; plain lines go out through EmitLine.
  if (!console.fullScreen) return;
  backend->Present({console.cells, console.x, console.y, console.cursorVisible, console.pointer});
}

void ConsoleSettle() {
  FinishPendingLine();
  ConsoleFlush();
  Backend().Settle();
}

}  // namespace platform
