/*
 * Tests ExpandScreenImage on byte images and the save, restore, cursor and progress helpers of
 * common/screen.h on a HeadlessConsole. StartScreenLayer runs in the fixture's SetUp after the
 * console member exists. ScreenBuffer holds the screen that SaveScreen took and RestoreScreen puts
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/screen.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/table.h"

namespace {

std::vector<uint16_t> Repeat(uint16_t cell, int count) {
  return std::vector<uint16_t>(count, cell);
}

TEST(ExpandScreenImage, ByteCases) {
  std::vector<uint16_t> row0b = {0x1F41, 0x1F42};
  std::vector<uint16_t> afterNewRow = row0b;
  afterNewRow.resize(80, 0);
  afterNewRow.push_back(0x1F43);
  // Each image gives these cells from the first one on; the rest keep the fill 0000h.
  const TestCase<std::vector<uint8_t>, std::vector<uint16_t>> cases[] = {
      {{}, {}},                                          // an empty image
      {{0x0F, 0x11, 0x41}, {0x1F41}},                    // A in white on blue
      {{0x0F, 0x11, 0x1B, 0x1B, 0x41}, {0x1F41}},        // two blinks cancel
      {{0x0F, 0x11, 0x1B, 0x41}, {0x9F41}},              // one blink
      {{0x11, 0x1B, 0x0E, 0x41}, {0x9E41}},              // foreground keeps background and blink
      {{0x0E, 0x1B, 0x14, 0x41}, {0xCE41}},              // background keeps foreground and blink
      {{0x07, 0x19, 0x00, 0x41}, {0x0720, 0x0741}},      // run of one space
      {{0x07, 0x19, 0xFF}, Repeat(0x0720, 256)},         // run of 256 spaces
      {{0x07, 0x1A, 0x02, 0xCD}, Repeat(0x07CD, 3)},     // run of a character
      {{0x07, 0x1A, 0x00, 0x18}, {0x0718}},              // run of a control character
      {{0x0F, 0x11, 'A', 'B', 0x18, 'C'}, afterNewRow},  // new row from the row start
      {{0x0F, 0x11, 0x1C, 0x1D, 0x1E, 0x1F, 'A'}, {0x1F41}},  // ignored codes
      {{0x07, 'A', 0x1A, 0x05}, {0x0741}},                    // run cut short
  };
  CheckTable(cases, [](const std::vector<uint8_t>& image) {
    // The cells start as 0000h and trailing zeros are cut, so the expectations list only the cells
    // up to the last one written.
    std::vector<uint16_t> cells(platform::kScreenCells, 0);
    ExpandScreenImage(image.data(), static_cast<uint16_t>(image.size()), cells.data());
    while (!cells.empty() && cells.back() == 0) cells.pop_back();
    return cells;
  });
}

TEST(ExpandScreenImage, NeverWritesPastTheScreen) {
  std::vector<uint8_t> image = {0x07};
  // Ten runs of 256 'x' cells are more than the screen holds; the last screen cell gets 0778h, and
  // the extra cell after it must stay 0.
  for (int run = 0; run < 10; ++run) image.insert(image.end(), {0x1A, 0xFF, 'x'});
  std::vector<uint16_t> cells(platform::kScreenCells + 1, 0);
  ExpandScreenImage(image.data(), static_cast<uint16_t>(image.size()), cells.data());
  EXPECT_EQ(cells[platform::kScreenCells - 1], 0x0778);
  EXPECT_EQ(cells[platform::kScreenCells], 0);
}

class ScreenLayer : public ::testing::Test {
 protected:
  void SetUp() override { StartScreenLayer(); }
  platform::HeadlessConsole console;
};

TEST_F(ScreenLayer, DetectVideoFindsTheMemoryTheConsoleWrites) {
  EXPECT_TRUE(VideoIsColour);
  EXPECT_EQ(console.Screen().Line(1), std::string(80, ' '));
  EXPECT_EQ(platform::WhereX(), 1);
  platform::HeadlessConsole monochrome(0, false);
  // Once a second console built as HeadlessConsole(0, false) exists, DetectVideo reports
  // monochrome.
  DetectVideo();
  EXPECT_FALSE(VideoIsColour);
}

TEST_F(ScreenLayer, SaveAndRestoreGiveBackScreenAndCursor) {
  platform::GotoXY(10, 5);
  platform::ConsoleWrite("before");
  SaveScreen();
  platform::ClrScr();
  platform::ConsoleWrite("after");
  RestoreScreen();
  platform::ScreenShot shot = console.Screen();
  EXPECT_EQ(shot.Text(10, 5, 6), "before");
  EXPECT_EQ(shot.Text(1, 1, 5), "     ");
  // The cursor comes back to where writing "before" at column 10 left it: 10 + 6 = 16.
  EXPECT_EQ(shot.column, 16);
  EXPECT_EQ(shot.row, 5);
}

TEST_F(ScreenLayer, ExpandingAPictureOverwritesTheSavedScreen) {
  platform::ConsoleWrite("old");
  SaveScreen();
  const uint8_t image[] = {0x0F, 0x11, 'N', 'E', 'W'};
  // Expanding into ScreenBuffer replaces the saved screen, so RestoreScreen shows NEW in 1Fh
  // instead of "old".
  ExpandScreenImage(image, sizeof image, ScreenBuffer);
  platform::ClrScr();
  RestoreScreen();
  EXPECT_EQ(console.Screen().Text(1, 1, 3), "NEW");
  EXPECT_EQ(console.Screen().Attribute(1, 1), 0x1F);
}

TEST_F(ScreenLayer, RestoreLeavesTheCursorWhenTheSavedPlaceIsOutsideTheWindow) {
  platform::GotoXY(70, 20);
  SaveScreen();
  platform::Window(2, 6, 40, 10);
  platform::GotoXY(3, 2);
  // The saved place (70, 20) does not fit the window from (2, 6) to (40, 10), so the cursor stays
  // at (3, 2) inside it.
  RestoreScreen();
  EXPECT_EQ(platform::WhereX(), 3);
  EXPECT_EQ(platform::WhereY(), 2);
}

TEST_F(ScreenLayer, HideThenShowCursor) {
  platform::GotoXY(7, 3);
  HideCursor();
  EXPECT_FALSE(CursorVisible);
  ShowCursor();
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(platform::WhereX(), 7);
  EXPECT_EQ(platform::WhereY(), 3);
}

TEST_F(ScreenLayer, SpinProgressTurnsInOneCell) {
  platform::GotoXY(5, 5);
  std::string marks;
  // Each call writes the next mark in the cursor's cell and leaves the cursor there, so four calls
  // give -, \, | and >.
  for (int call = 0; call < 4; ++call) {
    SpinProgress();
    marks += console.Screen().Text(5, 5, 1);
    EXPECT_EQ(platform::WhereX(), 5);
  }
  EXPECT_EQ(marks, "-\\|>");
}

}  // namespace
