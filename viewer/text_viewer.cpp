/*
 * Loads a file through LoadLines, reports how many lines were read, then pages through them
 * full-screen. Rows 1 and 25 hold status text, and rows 2 to 24 show the text. ShowLines loops: it
 * clamps top, redraws the page and the shown range, then lets one key move top, until ESC ends it.
 * ViewTextFile then clears the screen for the caller.
 */
#include "viewer/text_viewer.h"

#include <algorithm>
#include <cstdint>

#include "common/screen_areas.h"
#include "common/strings.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "viewer/line_store.h"

namespace {

using platform::key::kEsc;
using namespace platform::scan;

constexpr uint8_t kStatusAttr = 0x70, kTextAttr = 0x1F;
// Rows 2 to 24 show the text; paging keeps one line of the last page in view.
constexpr int kFirstTextRow = 2, kPageRows = 23, kPageStep = 22;

// ESC, or the scan code of one of the viewer's extended keys; every other key is dropped.
uint8_t NextActionKey() {
  for (;;) {
    uint8_t key = platform::ReadKey();
    if (key == kEsc) return key;
    // A zero byte means an extended key whose scan code is the next read.
    if (key != 0) continue;
    uint8_t scan = platform::ReadKey();
    if (scan == kUp || scan == kDown || scan == kPageUp || scan == kPageDown || scan == kHome ||
        scan == kEnd) {
      return scan;
    }
  }
}

void WriteAt(int column, int row, const ShortString& text) {
  platform::GotoXY(column, row);
  platform::ConsoleWriteGlyphs(text);
}

void ShowLines(const LineStore& store, const ShortString& path) {
  int count = static_cast<int>(store.lines.size());
  SetWindow(kWholeScreen);
  platform::SetTextAttr(kStatusAttr);
  platform::ClrScr();
  WriteAt(3, 25, "Page Up/Dn,Home,End,Arrow \x18\x19 keys,<ESC> Quits");
  WriteAt(2, 1,
          "File: " + UpperCase(FileNamePart(path)) + ", " + IntToText(count) + " Lines,  " +
              IntToText(store.freeBytes) + " Bytes free.");
  WriteAt(63, 25, "Lines: ");
  int top = 1;
  for (;;) {
    // Clamping here lets every key move top freely: with 100 lines, top 95 becomes 78; with 10
    // lines, 1 - 12 becomes 1.
    top = std::max(std::min(top, count - kPageStep), 1);
    platform::SetTextAttr(kTextAttr);
    for (int row = kFirstTextRow; row < kFirstTextRow + kPageRows; ++row) {
      platform::GotoXY(1, row);
      platform::ClrEol();
      int line = top + row - kFirstTextRow;
      // Rows past the last line stay blank; line n is stored at index n - 1.
      if (line <= count) platform::ConsoleWriteGlyphs(store.lines[line - 1]);
    }
    platform::SetTextAttr(kStatusAttr);
    // With top 1 and 100 lines this shows "1..23".
    WriteAt(70, 25, IntToText(top) + ".." + IntToText(std::min(top + kPageStep, count)));
    platform::ClrEol();
    switch (NextActionKey()) {
      case kUp:
        --top;
        break;
      case kDown:
        ++top;
        break;
      case kPageDown:
        top += kPageStep;
        break;
      case kPageUp:
        top -= kPageStep;
        break;
      case kHome:
        top = 1;
        break;
      case kEnd:
        top = count - kPageStep;
        break;
      // Only ESC gets here, since NextActionKey returns nothing else.
      default:
        return;
    }
  }
}

}  // namespace

void ViewTextFile(const ShortString& path) {
  LineStore store = LoadLines(path);
  if (!store.opened) return;
  int count = static_cast<int>(store.lines.size());
  // The read count is written to the current screen before the viewer draws its own.
  platform::ConsoleWriteGlyphs((store.complete ? " All " : " Sorry, only ") + IntToText(count) +
                               " Lines of " + path + " read. ");
  platform::ConsoleWriteLine();
  // An empty file gets the message but no viewer.
  if (count == 0) return;
  ShowLines(store, path);
  platform::SetTextAttr(0x07);
  platform::ClrScr();
}
