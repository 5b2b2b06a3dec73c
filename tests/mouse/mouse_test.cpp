/*
 * Tests the mouse layer against a HeadlessConsole, reading the pointer from the console's last
 * view and asking the console whether mouse reports are on. Each test enters full screen and
 * resets the mouse first, so it starts with the pointer hidden and reports off. The tests cover
 * repeated show and hide, the text pointer's masks, nested click waits, reading buttons and cell,
 * and the environment switch that hides the driver.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "mouse/mouse.h"
#include "platform/console.h"
#include "platform/headless_console.h"

namespace {

class MouseTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnterFullScreen();
    MouseReset();
  }
  bool PointerShown() const { return console.LastView().pointer.shown; }
  platform::HeadlessConsole console;
};

TEST_F(MouseTest, ShowAndHideAreIdempotentAndReportsFollowThePointer) {
  EXPECT_FALSE(PointerShown());
  EXPECT_FALSE(console.MouseReporting());
  MouseShow();
  // A second show must not need a second hide: the single hide below turns both the pointer and
  // the reports off.
  MouseShow();
  EXPECT_TRUE(PointerShown());
  EXPECT_TRUE(console.MouseReporting());
  MouseHide();
  EXPECT_FALSE(PointerShown());
  EXPECT_FALSE(console.MouseReporting());
  MouseHide();
  EXPECT_FALSE(MouseShown());
  // A reset hides the pointer, so the next show shows it again.
  MouseShow();
  MouseReset();
  EXPECT_FALSE(PointerShown());
  EXPECT_FALSE(console.MouseReporting());
  MouseShow();
  EXPECT_TRUE(PointerShown());
}

TEST_F(MouseTest, TextPointerIsAStarInTheCellsBitsXor1F) {
  MouseSetTextPointer('*', 0x87, 0x01);
  const platform::MousePointer& pointer = console.LastView().pointer;
  EXPECT_EQ(pointer.screenMask, 0x8800);
  EXPECT_EQ(pointer.cursorMask, 0x1F2A);
  // It leaves the pointer hidden; the caller shows it.
  EXPECT_FALSE(pointer.shown);
  EXPECT_FALSE(console.MouseReporting());
}

TEST_F(MouseTest, AClickWaitTakesReportsWithThePointerHidden) {
  {
    // The outer wait turns reports on; the nested waits, one of them not taking reports, must
    // leave reports on and the pointer hidden when they end.
    MouseClickWait outer(true);
    EXPECT_TRUE(console.MouseReporting());
    {
      MouseClickWait inner(true);
      MouseClickWait none(false);
    }
    EXPECT_TRUE(console.MouseReporting());
    EXPECT_FALSE(PointerShown());
  }
  // Once the outermost wait ends with the pointer hidden, reports stop; with the pointer shown,
  // they stay on after a wait ends.
  EXPECT_FALSE(console.MouseReporting());
  MouseShow();
  { MouseClickWait wait(true); }
  EXPECT_TRUE(console.MouseReporting());
}

TEST_F(MouseTest, ReadGivesButtonsAndCellAndTheReleaseWaitEnds) {
  // Column 80 and row 25, the last cell, must come back unchanged through the uint8_t outputs.
  console.SetMouse({5, 80, 25, true});
  uint8_t buttons = 0, column = 0, row = 0;
  MouseRead(buttons, column, row);
  EXPECT_EQ(buttons, 5);
  EXPECT_EQ(column, 80);
  EXPECT_EQ(row, 25);
  // A key ends the wait for a release the terminal never sends.
  console.Keys("x");
  MouseWaitRelease();
  // With no button down, this wait has no release to wait for and must return without a key.
  console.SetMouse({0, 1, 1, true});
  MouseWaitRelease();
}

TEST_F(MouseTest, NoMouseWhenTheOperatorSaysSo) {
  EXPECT_TRUE(MouseDriverPresent());
  // Set for this check only; it is removed again so later tests still see the driver.
  setenv("TWINCULL_NOMOUSE", "1", 1);
  EXPECT_FALSE(MouseDriverPresent());
  unsetenv("TWINCULL_NOMOUSE");
}

}  // namespace
