/*
 * Tests the text viewer without a real screen. Each test writes a file into a temporary folder,
 * queues keys on a headless console, runs ViewTextFile, and then checks three things: the plain
 * lines written, the screens captured while input was awaited, and the screen left afterwards.
 * View turns the captures into the line ranges the status bar showed.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"
#include "viewer/text_viewer.h"

namespace {

// Each key is a zero byte followed by a code byte; the explicit length 2 keeps the leading zero,
// which a plain literal would end on.
const std::string kUp{"\0\x48", 2}, kDown{"\0\x50", 2}, kPageUp{"\0\x49", 2},
    kPageDown{"\0\x51", 2}, kHome{"\0\x47", 2}, kEnd{"\0\x4F", 2};
const std::string kEsc = "\x1b";

std::string Lines(int count, const std::string& text, bool numbered) {
  std::string lines;
  for (int n = 1; n <= count; ++n) lines += text + (numbered ? std::to_string(n) : "") + "\r\n";
  return lines;
}

// Views `path` with the keys given one by one; the status texts ("T..last") seen before each.
std::vector<std::string> View(platform::HeadlessConsole& console, const std::string& path,
                              const std::vector<std::string>& keys) {
  // Offset of each key's first byte within the script, used to index WaitScreens.
  std::vector<size_t> firstBytes;
  std::string script;
  for (const std::string& key : keys) {
    firstBytes.push_back(script.size());
    script += key;
  }
  // All keys are queued before the viewer starts, because it reads them itself until it quits.
  console.Keys(script);
  ViewTextFile(path);
  // Each byte read is one wait, so a key's first byte finds the screen that key answered.
  std::vector<std::string> ranges;
  for (size_t at : firstBytes) {
    // The range starts at column 70 of row 25, just after the "Lines: " label.
    std::string status = console.WaitScreens().at(at).Text(70, 25, 11);
    // "78..100 " becomes "78..100"; with no space, find gives npos and the whole text is kept.
    ranges.push_back(status.substr(0, status.find(' ')));
  }
  return ranges;
}

class Viewer : public ::testing::Test {
 protected:
  TempDir dir;
  platform::HeadlessConsole console;
};

TEST_F(Viewer, LoadsWithinItsBudgetAndScrollsAsFarAsTheLinesGo) {
  // The file, its bytes and the keys pressed one by one; the ranges shown before each key, the
  // line written on loading and the screen's file line.
  using Viewing = std::tuple<std::string, std::string, std::vector<std::string>>;
  using Seen = std::tuple<std::vector<std::string>, std::string, std::string>;
  const std::string longLine(100, 'x');
  // Each range list starts with the first screen, and every later entry shows the previous key's
  // effect. A page is 23 rows, so End on 100 lines gives 78..100. PageDown from 1..23 gives
  // 23..45, keeping the old last line on top, and moves past no end.
  const TestCase<Viewing, Seen> cases[] = {
      {{"TEN.TXT", Lines(10, "line ", true), {kDown, kEnd, kPageDown, kHome, kEsc}},
       {{"1..10", "1..10", "1..10", "1..10", "1..10"},
        " All 10 Lines of TEN.TXT read.",
        "File: TEN.TXT, 10 Lines,  20400 Bytes free."}},
      {{"PAGE.TXT", Lines(23, "line ", true), {kHome, kEnd, kEsc}},
       {{"1..23", "1..23", "1..23"},
        " All 23 Lines of PAGE.TXT read.",
        "File: PAGE.TXT, 23 Lines,  20296 Bytes free."}},
      {{"HUNDRED.TXT",
        Lines(100, "line ", true),
        {kEnd, kDown, kHome, kPageDown, kPageUp, kUp, kEsc}},
       {{"1..23", "78..100", "78..100", "1..23", "23..45", "1..23", "1..23"},
        " All 100 Lines of HUNDRED.TXT read.",
        "File: HUNDRED.TXT, 100 Lines,  19672 Bytes free."}},
      // 232 lines of 88 bytes fill 20416 bytes; 64 are left, too few for another.
      {{"FULL.TXT", Lines(232, longLine, false), {kEnd, kEsc}},
       {{"1..23", "210..232"},
        " All 232 Lines of FULL.TXT read.",
        "File: FULL.TXT, 232 Lines,  64 Bytes free."}},
      {{"LONG.TXT", Lines(300, longLine, false), {kPageDown, kEsc}},
       {{"1..23", "23..45"},
        " Sorry, only 232 Lines of LONG.TXT read.",
        "File: LONG.TXT, 232 Lines,  64 Bytes free."}},
      // Empty lines cost 8 bytes each: 2550 of them leave 80 bytes, where reading stops.
      {{"EMPTY2550.TXT", Lines(2550, "", false), {kEnd, kEsc}},
       {{"1..23", "2528..2550"},
        " All 2550 Lines of EMPTY2550.TXT read.",
        "File: EMPTY2550.TXT, 2550 Lines,  80 Bytes free."}},
      {{"EMPTY.TXT", Lines(2600, "", false), {kEnd, kDown, kEsc}},
       {{"1..23", "2528..2550", "2528..2550"},
        " Sorry, only 2550 Lines of EMPTY.TXT read.",
        "File: EMPTY.TXT, 2550 Lines,  80 Bytes free."}},
  };
  // Each case returns the ranges, the load line and the file line as Seen, to be compared with its
  // table entry.
  CheckTable(cases, [&](const std::string& name, const std::string& content,
                        const std::vector<std::string>& keys) {
    // A console per case, so its plain lines and wait screens hold that case's output alone.
    platform::HeadlessConsole screen;
    dir.Write(name, content);
    std::vector<std::string> ranges = View(screen, name, keys);
    // Written as a line before the viewer's screen took its place.
    EXPECT_FALSE(screen.PlainLines().empty());
    std::string loadMessage = screen.PlainLines().empty() ? "" : screen.PlainLines().front();
    const platform::ScreenShot& shown = screen.WaitScreens().front();
    // Drops the row's leading column; the trim below then removes the padding to 80 columns.
    std::string fileLine = shown.Line(1).substr(1);
    // On an all-blank row, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is
    // erased.
    fileLine.erase(fileLine.find_last_not_of(' ') + 1);
    // The 69 columns before the range that View reads.
    EXPECT_EQ(shown.Text(1, 25, 69),
              "  Page Up/Dn,Home,End,Arrow \x18\x19 keys,<ESC> Quits               Lines: ");
    // Lines are cut to 80 characters: the next row holds the next line.
    if (content.starts_with(longLine)) {
      // Both rows hold 80 x's: the 20 cut-off characters do not wrap onto row 3.
      EXPECT_EQ(shown.Line(2), std::string(80, 'x'));
      EXPECT_EQ(shown.Line(3), std::string(80, 'x'));
    }
    return Seen{ranges, loadMessage, fileLine};
  });
}

TEST_F(Viewer, ShowsItsScreenInItsColoursAndLeavesItClear) {
  dir.Write("T.TXT",
            "a\tb\x07"
            "c\x08"
            "d\x1b"
            "e\x0c\r\nsecond\r\n");
  // "q" and Enter are not quit keys and PageUp at the top moves nothing, so the range stays 1..2
  // until Esc.
  std::vector<std::string> ranges = View(console, "T.TXT", {"q", "\r", kPageUp, kEsc});
  EXPECT_EQ(ranges, (std::vector<std::string>{"1..2", "1..2", "1..2", "1..2"}));
  const platform::ScreenShot& shown = console.WaitScreens().front();
  // Tabs and control characters are shown as their glyphs; none of them acts.
  EXPECT_EQ(shown.Text(1, 2, 11),
            "a\tb\x07"
            "c\x08"
            "d\x1b"
            "e\x0c ");
  EXPECT_EQ(shown.Text(1, 3, 7), "second ");
  // Rows 1 and 25 take one attribute and the rows between another; both edge columns are checked.
  EXPECT_EQ(shown.Attribute(1, 1), 0x70);
  EXPECT_EQ(shown.Attribute(80, 1), 0x70);
  EXPECT_EQ(shown.Attribute(1, 2), 0x1F);
  EXPECT_EQ(shown.Attribute(80, 24), 0x1F);
  EXPECT_EQ(shown.Attribute(1, 25), 0x70);
  EXPECT_EQ(shown.Attribute(80, 25), 0x70);
  // Read after ViewTextFile returns: the whole screen blank and the attribute back to 0x07.
  platform::ScreenShot after = console.Screen();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(after.Line(row), std::string(80, ' ')) << row;
  EXPECT_EQ(after.Attribute(40, 12), 0x07);
  EXPECT_EQ(platform::TextAttr(), 0x07);
}

TEST_F(Viewer, NamesTheFileByItsNamePartInUpperCase) {
  dir.Write("sub/notes.txt", "hello\r\n");
  // Backslash, slash and upper-case forms of one path all name the file by its last part alone.
  for (const char* path : {"sub\\notes.txt", "sub/notes.txt", "SUB\\NOTES.TXT"}) {
    platform::HeadlessConsole fresh;
    fresh.Keys(kEsc);
    ViewTextFile(path);
    // 46 columns: the title with one blank column on each side.
    EXPECT_EQ(fresh.WaitScreens().front().Text(1, 1, 46),
              " File: NOTES.TXT, 1 Lines,  20472 Bytes free. ")
        << path;
  }
  dir.Write("notes.txt", "hello\r\n");
  console.Keys(kEsc);
  ViewTextFile("notes.txt");
  // A bare name with no folder is named the same way.
  EXPECT_EQ(console.WaitScreens().front().Text(2, 1, 16), "File: NOTES.TXT,");
}

TEST_F(Viewer, AnEmptyFileIsOnlyCountedAndAMissingOneNotEvenThat) {
  dir.Write("EMPTY.TXT", "");
  // The load line lands on the cursor's row, and the cursor then moves to the next row.
  platform::GotoXY(1, 5);
  ViewTextFile("EMPTY.TXT");
  EXPECT_EQ(console.Screen().Text(1, 5, 32), " All 0 Lines of EMPTY.TXT read. ");
  EXPECT_EQ(console.Screen().row, 6);
  // Neither name exists in the folder, so neither call writes a line or moves the cursor.
  ViewTextFile("MISSING.TXT");
  ViewTextFile("SUB");
  EXPECT_EQ(console.Screen().row, 6);
  EXPECT_EQ(console.PlainLines(), std::vector<std::string>{" All 0 Lines of EMPTY.TXT read."});
  // No file here reached the key loop.
  EXPECT_TRUE(console.WaitScreens().empty());
}

}  // namespace
