/*
 * Draws with DrawBox and ScreenStateGuard on a HeadlessConsole, then reads characters, attributes,
 * window and cursor back through the console and the platform calls to check what they left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/box.h"
#include "common/screen_areas.h"
#include "common/screen_guard.h"
#include "platform/console.h"
#include "platform/headless_console.h"

namespace {

TEST(DrawBox, FrameMarginsAndTextInTheirOwnAttributes) {
  platform::HeadlessConsole console;
  platform::Window(11, 3, 40, 10);
  platform::SetTextAttr(0x1F);
  // Box positions are relative to the window at (11, 3), so the box's corner at (2, 2) falls on
  // screen column 12, row 4. "ab" with one margin space on each side plus two frame cells makes
  // the box 6 wide. The margins keep the window's 1Fh, only the text takes 1Eh, and afterwards the
  // attribute is 1Fh again.
  DrawBox(2, 2, kSingleFrame, {"ab"}, BoxLineEnds::kNone, 1, 0x1E);
  platform::ScreenShot shot = console.Screen();
  EXPECT_EQ(shot.Text(12, 4, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(shot.Text(12, 5, 6), "\xB3 ab \xB3");
  EXPECT_EQ(shot.Text(12, 6, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(shot.Attribute(13, 5), 0x1F);
  EXPECT_EQ(shot.Attribute(14, 5), 0x1E);
  EXPECT_EQ(shot.Attribute(16, 5), 0x1F);
  EXPECT_EQ(platform::TextAttr(), 0x1F);
  // On a console of plain lines only the rows that end their line are seen.
  DrawBox(1, 1, kDoubleFrame, {"yes?"}, BoxLineEnds::kTextRows);
  EXPECT_EQ(console.PlainLines(), std::vector<std::string>{"\xBAyes?\xBA"});
}

TEST(ScreenStateGuard, GivesBackWindowCursorAndAttribute) {
  platform::HeadlessConsole console;
  platform::Window(2, 6, 78, 20);
  platform::GotoXY(5, 3);
  platform::SetTextAttr(0x1A);
  {
    // The guard gives back the window, cursor and attribute it found, whatever changed inside its
    // scope.
    ScreenStateGuard keep;
    SetWindow(kWholeScreen);
    platform::GotoXY(31, 1);
    platform::SetTextAttr(0x1E);
  }
  EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{2, 6, 78, 20}));
  EXPECT_EQ(platform::WhereX(), 5);
  EXPECT_EQ(platform::WhereY(), 3);
  EXPECT_EQ(platform::TextAttr(), 0x1A);
  {
    // The message area comes back whatever window was set before.
    ScreenStateGuard keep(kMessageArea);
    SetWindow(kWholeScreen);
  }
  EXPECT_EQ(platform::CurrentWindow(), kMessageArea);
  EXPECT_EQ(platform::WhereX(), 5);
  EXPECT_EQ(platform::WhereY(), 3);
}

}  // namespace
