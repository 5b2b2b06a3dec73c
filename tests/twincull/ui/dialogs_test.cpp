/*
 * Tests the text-mode dialogs on a headless console whose clock starts at a fixed tick. Keys are
 * queued with KeysAt at absolute ticks, and WaitScreens records each screen seen while a routine
 * waits for input. Most tests check what is shown during the wait, and then that the screen,
 * cursor and text attribute are put back afterwards. The saver checks look for a single box corner
 * on an otherwise replaced screen, and the mouse test drives button states through SetMouse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "common/screen.h"
#include "mouse/mouse.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/table.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/key_wait.h"

namespace {

// The console's starting tick; KeysAt takes absolute ticks, so tests add offsets to this.
constexpr uint64_t kStart = 1000;

class Dialogs : public ::testing::Test {
 protected:
  // Known text in attribute 0x1A at column 3, row 4 gives every test something to check the dialog
  // restored.
  void SetUp() override {
    StartScreenLayer();
    platform::SetTextAttr(0x1A);
    platform::GotoXY(3, 4);
    platform::ConsoleWrite("the screen under the dialog");
  }
  // Whether a screen seen during a wait was the saver's: blank but for one box.
  static bool SaverShown(const platform::ScreenShot& shot) {
    // Counts cells whose character byte is 0xDA, the top-left corner of a single-line box; exactly
    // one, with the setup's text gone, marks the saver rather than the dialog.
    return std::count_if(shot.cells.begin(), shot.cells.end(),
                         [](uint16_t cell) { return (cell & 0xFF) == 0xDA; }) == 1 &&
           shot.Text(3, 4, 10) != "the screen";
  }
  int SaverRedraws() const {
    return static_cast<int>(
        std::count_if(console.WaitScreens().begin(), console.WaitScreens().end(), SaverShown));
  }
  platform::HeadlessConsole console{kStart};
};

TEST_F(Dialogs, AreYouSureAsksAtColumn24AndTakesOnlyYesOrNo) {
  const TestCase<const char*, bool> cases[] = {
      {"xY", true}, {"\ry", true}, {"qN", false}, {"n", false}};
  // Keys arrive 5 ticks after the current tick; the cases show that a leading key outside Y/N is
  // skipped and that either letter case answers.
  CheckTable(cases, [this](const char* keys) {
    console.KeysAt(console.Ticks() + 5, keys);
    bool answer = AreYouSure(" Exit");
    platform::ScreenShot asked = console.WaitScreens().back();
    EXPECT_EQ(asked.Text(24, 10, 28), "\xC9" + std::string(26, '\xCD') + "\xBB");
    EXPECT_EQ(asked.Text(24, 11, 28), "\xBA Exit: Are you SURE (Y/N) \xBA");
    EXPECT_EQ(asked.Text(24, 12, 28), "\xC8" + std::string(26, '\xCD') + "\xBC");
    EXPECT_EQ(asked.Attribute(24, 11), 0x1E);
    // The cursor waits on row 11 at column 50, just inside the box's right border.
    EXPECT_EQ(asked.column, 50);
    EXPECT_EQ(asked.row, 11);
    platform::ScreenShot after = console.Screen();
    EXPECT_EQ(after.Text(24, 11, 5), "     ");
    EXPECT_EQ(after.Text(3, 4, 10), "the screen");
    // Back where the setup's 27-character write left it.
    EXPECT_EQ(after.column, 3 + 27);
    EXPECT_EQ(platform::TextAttr(), 0x1A);
    return answer;
  });
}

TEST_F(Dialogs, SaverStartsAfterIdleTicksWhateverOtherKeysCome) {
  // The tick the wait starts at and the ticks after it that "a" comes; the key answered: 1 for
  // "a", 2 for "b" when the saver ate "a".
  const TestCase<std::tuple<uint64_t, uint64_t>, int> cases[] = {
      {{kStart, 2159}, 1},
      {{kStart, 2160}, 2},
      // T + 2160 reaches 65535: the deadline wraps past 0, one tick later.
      {{65535 - 2160, 2160}, 1},
      {{65535 - 2160, 2161}, 2},
      {{65535 - 2159, 2160}, 1},
  };
  // Each case gets its own console and screen layer, so the wait can start near the counter's top.
  CheckTable(cases, [](uint64_t start, uint64_t firstKeyAfter) {
    platform::HeadlessConsole waiting(start);
    StartScreenLayer();
    // Keys outside the set all through the wait do not put the saver off.
    for (uint64_t tick = 100; tick < firstKeyAfter; tick += 500) waiting.KeysAt(start + tick, "x");
    waiting.KeysAt(start + firstKeyAfter, "a");
    waiting.KeysAt(start + firstKeyAfter + 100, "b");
    int answer = WaitKey("ab");
    // LastKey holds the key that ended the wait, which tells an answered "a" from a discarded one.
    EXPECT_EQ(LastKey, answer == 1 ? 'a' : 'b');
    return answer;
  });
}

TEST_F(Dialogs, SaverKeepsTheDialogsSavedScreen) {
  HideCursor();
  // The saver runs while the box waits; its waking key is thrown away.
  console.KeysAt(kStart + 2160 + 500, "y");
  console.KeysAt(kStart + 2160 + 600, "n");
  EXPECT_FALSE(AreYouSure(" Exit"));
  EXPECT_GE(SaverRedraws(), 5);
  platform::ScreenShot after = console.Screen();
  EXPECT_EQ(after.Text(3, 4, 27), "the screen under the dialog");
  EXPECT_EQ(after.Attribute(3, 4), 0x1A);
  EXPECT_EQ(after.Text(24, 11, 5), "     ");
  EXPECT_EQ(platform::TextAttr(), 0x1A);
  EXPECT_FALSE(CursorVisible);
}

TEST_F(Dialogs, SaverBoxesStayOnTheScreen) {
  // A long idle span gives hundreds of redraws; the first space wakes the saver, the second ends
  // WaitKey.
  console.KeysAt(kStart + 2160 + 90 * 400, " ");
  console.KeysAt(kStart + 2160 + 90 * 400 + 1, " ");
  WaitKey(" ");
  ASSERT_GE(SaverRedraws(), 300);
  for (const platform::ScreenShot& shot : console.WaitScreens()) {
    if (!SaverShown(shot)) continue;
    auto corner = std::find_if(shot.cells.begin(), shot.cells.end(),
                               [](uint16_t cell) { return (cell & 0xFF) == 0xDA; });
    // Converts the cell index to 1-based coordinates on 80-column rows, e.g. index 165 gives
    // column 6, row 3.
    int at = static_cast<int>(corner - shot.cells.begin());
    int column = at % 80 + 1, row = at / 80 + 1;
    std::string top = shot.Text(column, row, 80 - column + 1);
    // Box width runs from the corner through its top-right corner 0xBF, inclusive.
    int width = static_cast<int>(top.find('\xBF')) + 1;
    EXPECT_LE(column + width - 1, 78);
    EXPECT_LE(row + 2, 22);
    EXPECT_EQ(shot.Text(column, row + 2, 1), "\xC0");
  }
}

TEST_F(Dialogs, PauseBoxWaitsForSpaceAndPutsTheMessageAreaBack) {
  // A window and a cursor position inside it, so the test can check PauseBox restores both.
  platform::Window(2, 6, 77, 20);
  platform::GotoXY(5, 3);
  console.KeysAt(kStart + 1, "xy ");
  PauseBox();
  platform::ScreenShot paused = console.WaitScreens().front();
  // "[PAUSED]" is centred in a 40-column band on row 24 that starts at column 20.
  EXPECT_EQ(paused.Text(20, 24, 40), std::string(16, ' ') + "[PAUSED]" + std::string(16, ' '));
  EXPECT_EQ(paused.Attribute(36, 24), 0x9A);
  EXPECT_EQ(console.Screen().Text(36, 24, 8), "        ");
  EXPECT_EQ(platform::CurrentWindow().left, 2);
  EXPECT_EQ(platform::CurrentWindow().bottom, 20);
  EXPECT_EQ(platform::WhereX(), 5);
  EXPECT_EQ(platform::WhereY(), 3);
  EXPECT_EQ(platform::TextAttr(), 0x1A);
}

TEST_F(Dialogs, PicturesCarryTheVersion) {
  platform::Window(2, 6, 77, 20);
  ShowScanFrame();
  EXPECT_EQ(console.Screen().Text(31, 1, 4), "V2.8");
  EXPECT_EQ(console.Screen().Attribute(31, 1), 0x1E);
  EXPECT_TRUE(console.FullScreen());
  // Esc comes before Enter; LastKey shows that the help ended on Enter.
  console.KeysAt(kStart + 1, "\x1b\r");
  ShowKeyHelp();
  EXPECT_EQ(console.Screen().Text(27, 24, 28), "Press <ENTER> to continue...");
  EXPECT_EQ(console.Screen().Text(31, 1, 4), "V2.8");
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(LastKey, '\r');
}

TEST_F(Dialogs, WaitKeyOrClickEndsOnAPressOnceAndThenOnKeysWhileItsButtonIsHeld) {
  MousePresent = true;
  // The fields are buttons, column and row, as MouseButtons, MouseColumn and MouseRow read back
  // below.
  console.SetMouse({1, 40, 12});
  console.KeysAt(kStart, "\r");
  // The press comes first, even with a key waiting.
  EXPECT_EQ(WaitKeyOrClick("\r"), 0);
  EXPECT_EQ(MouseButtons, 1);
  EXPECT_EQ(MouseColumn, 40);
  // Its button still down is no new click: a release that never comes must not hold the keys.
  EXPECT_EQ(WaitKeyOrClick("\r"), 1);
  EXPECT_EQ(MouseButtons, 0);
  // Released and pressed again: a click again.
  console.SetMouse({0, 40, 12});
  console.SetMouse({2, 41, 13});
  EXPECT_EQ(WaitKeyOrClick("\r"), 0);
  EXPECT_EQ(MouseButtons, 2);
  EXPECT_EQ(MouseRow, 13);
  // MousePresent is shared state; clearing it keeps later tests mouse-free.
  MousePresent = false;
}

}  // namespace
