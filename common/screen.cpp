/*
 * Holds the screen layer's shared state: which of the two video memories the console writes into,
 * one buffer of screen cells, and whether the cursor is shown. SaveScreen, RestoreScreen and
 * ShowScreenImage copy to or from the memory that VideoIsColour selects, which is the monochrome
 * one until DetectVideo sets it. ShowScreenImage expands a crunched picture into ScreenBuffer and
 * puts it out through RestoreScreen, so the cursor also returns to its last saved place.
 */
#include "common/screen.h"

#include <algorithm>
#include <string>
#include <string_view>

bool VideoIsColour = false;
uint16_t ScreenBuffer[platform::kScreenCells];
bool CursorVisible = false;

namespace {

uint8_t savedColumn = 0, savedRow = 0;
uint8_t spinCounter = 0;
// Sixteen marks, indexed modulo 16, so the closing NUL is never shown.
constexpr char SpinnerChars[] = "/-\\|>-<|/-\\|>-<|";

uint16_t* ShownMemory() {
  return platform::VideoMemory(VideoIsColour ? platform::kColourSegment
                                             : platform::kMonochromeSegment);
}

}  // namespace

void StartScreenLayer() {
  CursorVisible = true;
  DetectVideo();
}

void DetectVideo() {
  // The cursor's cell index; WhereX and WhereY count from 1, so column 1, row 1 is cell 0.
  int offset = platform::kScreenColumns * (platform::WhereY() - 1) + (platform::WhereX() - 1);
  uint16_t* monochrome = platform::VideoMemory(platform::kMonochromeSegment);
  uint16_t* colour = platform::VideoMemory(platform::kColourSegment);
  uint16_t monochromeBefore = monochrome[offset], colourBefore = colour[offset];
  // The backspace returns the cursor, and both cells are put back afterwards, so the probe leaves
  // the screen as it found it.
  platform::ConsoleWrite("A\b");
  // The console writes into one of the two: the colour one when the monochrome one is untouched.
  VideoIsColour = (monochrome[offset] & 0xFF) != 'A';
  monochrome[offset] = monochromeBefore;
  colour[offset] = colourBefore;
}

void SaveScreen() {
  savedColumn = static_cast<uint8_t>(platform::WhereX());
  savedRow = static_cast<uint8_t>(platform::WhereY());
  std::copy_n(ShownMemory(), platform::kScreenCells, ScreenBuffer);
}

void RestoreScreen() {
  std::copy_n(ScreenBuffer, platform::kScreenCells, ShownMemory());
  // A position outside the window (none saved yet) is ignored.
  platform::GotoXY(savedColumn, savedRow);
}

void HideCursor() {
  platform::SetCursorShape(0x0E, 0x00);
  CursorVisible = false;
}

void ShowCursor() {
  platform::SetCursorShape(0x06, 0x07);
  CursorVisible = true;
}

void ExpandScreenImage(const uint8_t* image, uint16_t length, uint16_t* destination) {
  uint8_t attribute = 0x00;
  int cell = 0, rowStart = 0;
  // Cells past the screen are dropped; a run cut short by the end of the image is not written.
  auto put = [&](uint8_t character, int count) {
    for (; count > 0; --count, ++cell) {
      if (cell < platform::kScreenCells)
        destination[cell] = static_cast<uint16_t>(attribute << 8 | character);
    }
  };
  // Codes: 00h-0Fh set the low nibble of the attribute; 10h-17h set bits 4-6 and keep bit 7; 18h
  // jumps to the next row's start; 19h n gives n+1 spaces; 1Ah n c gives n+1 copies of c; 1Bh
  // flips bit 7; 1Ch-1Fh are skipped; 20h and above are put as they are.
  for (int at = 0; at < length;) {
    uint8_t byte = image[at++];
    if (byte <= 0x0F) {
      attribute = static_cast<uint8_t>((attribute & 0xF0) | byte);
    } else if (byte <= 0x17) {
      attribute = static_cast<uint8_t>((attribute & 0x8F) | (byte - 0x10) << 4);
    } else if (byte == 0x18) {
      rowStart += platform::kScreenColumns;
      cell = rowStart;
    } else if (byte == 0x19) {
      if (at >= length) break;
      put(' ', image[at++] + 1);
    } else if (byte == 0x1A) {
      // A count byte and a character byte must both follow; for example 1Ah 02h 'x' writes three
      // 'x'.
      if (at + 1 >= length) break;
      put(image[at + 1], image[at] + 1);
      at += 2;
    } else if (byte == 0x1B) {
      attribute ^= 0x80;
    } else if (byte >= 0x20) {
      put(byte, 1);
    }
  }
}

void ShowScreenImage(const ScreenImage& image) {
  ExpandScreenImage(image.bytes, image.length, ScreenBuffer);
  RestoreScreen();
  platform::EnterFullScreen();
}

void SpinProgress() {
  // The 8-bit counter wraps at 256, a multiple of 16, so the turn continues without a jump.
  ++spinCounter;
  const char mark[] = {SpinnerChars[spinCounter % 16], '\b'};
  platform::ConsoleWrite(std::string_view(mark, sizeof mark));
}

void ResetScreenLayer() {
  savedColumn = savedRow = 0;
  spinCounter = 0;
}
