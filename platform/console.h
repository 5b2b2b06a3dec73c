// The PC text screen: 80x25 cells of character and attribute, an output window, a cursor and a
// text attribute, written through console operations or directly as video memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;

// The two text video memories of the PC; the console writes into the one its display shows.
inline constexpr uint16_t kMonochromeSegment = 0xB000;
inline constexpr uint16_t kColourSegment = 0xB800;
// 2000 cells, low byte the character, high byte the attribute; nullptr for any other segment.
uint16_t* VideoMemory(uint16_t segment);

// Writes text at the cursor without a line end (08h backspace, 0Dh carriage return, 0Ah line
// feed and 07h bell act as on the PC console).
void ConsoleWrite(std::string_view text);
// Writes text at the cursor followed by a line end.
void ConsoleWriteLine(std::string_view text = {});
// As ConsoleWrite, with every byte shown as its glyph: a file's own bell, backspace, carriage
// return or line feed moves nothing and sounds nothing.
void ConsoleWriteGlyphs(std::string_view text);

// The output window in whole-screen columns and rows from 1; the cursor goes to its top left.
// A rectangle that does not fit the screen is ignored.
void Window(int left, int top, int right, int bottom);
struct WindowRect {
  int left, top, right, bottom;
  bool operator==(const WindowRect&) const = default;
};
WindowRect CurrentWindow();
// The cursor in columns and rows from 1, relative to the window; a place outside it is ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();
uint8_t TextAttr();
void SetTextAttr(uint8_t attribute);
// Clears the window in the text attribute and puts the cursor at its top left.
void ClrScr();
// Clears from the cursor to the window's right edge in the text attribute.
void ClrEol();
// The BIOS cursor shape: a start line above the end line (or bit 5 set) hides the cursor.
void SetCursorShape(uint8_t startLine, uint8_t endLine);

// The mouse pointer, drawn over the cell under the mouse where the terminal reports every move
// (elsewhere the terminal shows its own): that cell AND screenMask, XOR cursorMask.
void SetMousePointerShape(uint16_t screenMask, uint16_t cursorMask);
void ShowMousePointer(bool shown);

// Before any output: the console writes plain lines to standard error, and standard output is
// left to a program's answers (WriteStandardOutput).
void ConsoleLinesToStandardError();

// The first full-screen picture takes the whole terminal; until then output stays plain lines.
void EnterFullScreen();
// Gives the terminal back to plain lines (for a last message); the window becomes the screen.
void LeaveFullScreen();
// The cells are on the terminal; false while output goes as plain lines.
bool FullScreenShown();
// Lines for the terminal's scrollback (what another program said): written at once as plain
// lines, or kept until the full screen is given back.
void ShowAfterScreen(const std::vector<std::string>& lines);
// Brings the display up to date with the cells (a terminal may hold back a picture that
// comes too soon after the last one).
void ConsoleFlush();
// As ConsoleFlush, holding nothing back: another program is about to run.
void ConsoleSettle();
// Ends any pending plain line: the program is about to wait or to end, or what comes next on
// the same row is a line of its own.
void FinishPendingLine();
// Called by every file operation: a picture held back is shown once its frame is due, or at
// once when `mayBlock` (the disk may keep the program waiting).
void ConsoleCatchUp(bool mayBlock);

}  // namespace platform
