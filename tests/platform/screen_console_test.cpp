/*
 * Tests the console calls against a HeadlessConsole that the fixture installs for each test; it
 * keeps the screen cells, the cursor and the finished plain lines. The platform free functions act
 * on whichever console was installed last, and Screen returns a ScreenShot to inspect. WhereX and
 * WhereY count from the window's top-left corner, starting at 1.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/headless_console.h"

namespace {

class Console : public ::testing::Test {
 protected:
  platform::HeadlessConsole console;
};

// The window is five columns wide, so "abcdefgh" wraps after "abcde". A line end on its last row
// scrolls its two rows up, leaving the cursor at window column 3, row 2.
TEST_F(Console, WritesWrapAndScrollInsideTheWindow) {
  platform::Window(11, 3, 15, 4);
  platform::SetTextAttr(0x1A);
  platform::ConsoleWrite("abcdefgh");
  EXPECT_EQ(console.Screen().Text(11, 3, 5), "abcde");
  EXPECT_EQ(console.Screen().Text(11, 4, 5), "fgh  ");
  platform::ConsoleWriteLine();
  platform::ConsoleWrite("ij");
  platform::ScreenShot shot = console.Screen();
  EXPECT_EQ(shot.Text(11, 3, 5), "fgh  ");
  EXPECT_EQ(shot.Text(11, 4, 5), "ij   ");
  EXPECT_EQ(shot.Attribute(15, 4), 0x1A);
  // Outside the window nothing moved.
  EXPECT_EQ(shot.Text(10, 3, 1), " ");
  EXPECT_EQ(shot.Attribute(10, 4), 0x07);
  EXPECT_EQ(platform::WhereX(), 3);
  EXPECT_EQ(platform::WhereY(), 2);
}

// Backspace moves back without erasing: "LP" overwrites "lo", and "\r" puts "J" over "h". ClrEol
// blanks from column 3. Backspacing at column 1 stays there.
TEST_F(Console, BackspaceCarriageReturnAndClearToEndOfLine) {
  platform::GotoXY(1, 2);
  platform::ConsoleWrite("hello\b\bLP\rJ");
  EXPECT_EQ(console.Screen().Text(1, 2, 5), "JelLP");
  platform::GotoXY(3, 2);
  platform::ClrEol();
  EXPECT_EQ(console.Screen().Text(1, 2, 5), "Je   ");
  platform::ConsoleWrite("\b\b\b\b");
  EXPECT_EQ(platform::WhereX(), 1);
}

// The cursor goes home to the window's top-left, screen column 2, row 6.
TEST_F(Console, ClearScreenFillsTheWindowInTheTextAttribute) {
  platform::Window(2, 6, 77, 20);
  platform::SetTextAttr(0x1A);
  platform::ClrScr();
  platform::ScreenShot shot = console.Screen();
  EXPECT_EQ(shot.Attribute(2, 6), 0x1A);
  EXPECT_EQ(shot.Attribute(77, 20), 0x1A);
  EXPECT_EQ(shot.Attribute(1, 6), 0x07);
  EXPECT_EQ(shot.Attribute(78, 20), 0x07);
  EXPECT_EQ(shot.column, 2);
  EXPECT_EQ(shot.row, 6);
}

// GotoXY(77, 1) lies past the window's 76 columns, so it is ignored. A window whose left edge
// exceeds its right edge is refused.
TEST_F(Console, PlacesOutsideTheWindowAreIgnored) {
  platform::Window(2, 6, 77, 20);
  platform::GotoXY(5, 5);
  platform::GotoXY(77, 1);
  EXPECT_EQ(platform::WhereX(), 5);
  platform::Window(50, 1, 20, 5);
  EXPECT_EQ(platform::CurrentWindow().left, 2);
}

TEST_F(Console, LineModeSendsFinishedLinesAsTheyStandOnTheScreen) {
  platform::ConsoleWrite("A\b");
  platform::ConsoleWriteLine("first");
  // A row written over after a carriage return is two lines; a mark backed over is none.
  platform::ConsoleWrite("directory-\b|\b");
  platform::ConsoleWrite("\rdir");
  platform::FinishPendingLine();
  platform::ConsoleWriteLine("Unable to open");
  // Moving the cursor before a line end drops the unfinished text.
  platform::GotoXY(30, 10);
  platform::ConsoleWrite("dropped: no line end before the cursor moved");
  platform::GotoXY(1, 11);
  platform::ConsoleWrite("waiting");
  platform::FinishPendingLine();
  EXPECT_EQ(console.PlainLines(),
            (std::vector<std::string>{"first", "directory", "dir", "Unable to open", "waiting"}));
}

// Between EnterFullScreen and LeaveFullScreen, writes reach only the screen.
TEST_F(Console, FullScreenStopsThePlainLines) {
  platform::EnterFullScreen();
  platform::ConsoleWriteLine("on the screen only");
  EXPECT_TRUE(console.PlainLines().empty());
  EXPECT_TRUE(console.FullScreen());
  platform::LeaveFullScreen();
  platform::ConsoleWriteLine("a last message");
  EXPECT_FALSE(console.FullScreen());
  EXPECT_EQ(console.PlainLines(), std::vector<std::string>{"a last message"});
}

// The inner console takes over writes and the clock, whose ticks start at 500. Once it is
// destroyed, the outer console's screen, window, attribute and cursor all come back; WhereX is 6
// after the five letters of "outer".
TEST_F(Console, AConsoleInstalledOnTopGivesBackTheOneItReplaced) {
  platform::Window(2, 6, 77, 20);
  platform::SetTextAttr(0x1A);
  platform::ConsoleWrite("outer");
  {
    platform::HeadlessConsole inner(500, false);
    platform::ConsoleWrite("inner");
    EXPECT_EQ(inner.Screen().Text(1, 1, 5), "inner");
    EXPECT_EQ(platform::TheClock().Ticks(), 500u);
  }
  platform::ScreenShot shot = console.Screen();
  EXPECT_EQ(shot.Text(2, 6, 5), "outer");
  EXPECT_EQ(shot.Text(1, 1, 5), "     ");
  EXPECT_EQ(platform::CurrentWindow(), (platform::WindowRect{2, 6, 77, 20}));
  EXPECT_EQ(platform::WhereX(), 6);
  EXPECT_EQ(platform::TextAttr(), 0x1A);
  EXPECT_EQ(&platform::TheClock(), &console);
  EXPECT_EQ(&platform::TheConsoleBackend(), &console);
}

}  // namespace
