/*
 * Tests the key decoder, which turns the bytes a terminal sends into the bytes the program reads
 * as keys. A plain byte stays one byte, and a known escape sequence becomes a zero byte followed
 * by a scan code. Each case feeds bytes with Feed and then drains KeyWaiting and ReadKeyByte,
 * using the key strings ReadTerminalQuirks gives for a named terminal. Incomplete tells whether a
 * possible prefix is held back for more bytes, and Expire lets it out as plain characters. Mouse
 * reports are read through TakeMouseReport, Mouse and ReadMouse, and never through the key bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/internal/key_decoder.h"
#include "platform/internal/terminal_quirks.h"
#include "tests/support/table.h"

namespace {

// Drains every key waiting one byte at a time, so an extended key shows as two characters. An
// empty feed only drains what an earlier Expire released.
std::string Decode(platform::KeyDecoder& decoder, const std::string& bytes) {
  decoder.Feed(bytes);
  std::string keys;
  while (decoder.KeyWaiting()) keys += static_cast<char>(decoder.ReadKeyByte());
  return keys;
}

// An extended key reads as a zero byte, then its scan code.
std::string Extended(uint8_t scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// The bytes a terminal sends and the keys they become.
using KeyCase = TestCase<std::string, std::string>;

// Each case gets a fresh decoder, so no held prefix carries from one case into the next. Every
// case must end on a whole key, or Incomplete fails the check.
void ExpectKeys(const std::vector<platform::KeyString>& terminalKeys,
                const std::vector<KeyCase>& cases) {
  CheckTable(cases, [&terminalKeys](const std::string& bytes) {
    platform::KeyDecoder decoder(terminalKeys);
    std::string keys = Decode(decoder, bytes);
    EXPECT_FALSE(decoder.Incomplete());
    return keys;
  });
}

// Several xterm keys have two spellings, "ESC O" and "ESC [", and both decode alike. A modifier
// ("1;5") still gives the plain key. DEL becomes backspace 08h. An unknown sequence such as
// "\x1b[99~" is dropped whole, leaving "x". Plain bytes around a sequence keep their order.
TEST(KeyDecoder, XtermKeys) {
  using namespace platform::scan;
  ExpectKeys(platform::ReadTerminalQuirks("xterm").keys, {{"\x1bOP", Extended(kF1)},
                                                          {"\x1b[11~", Extended(kF1)},
                                                          {"\x1bOA", Extended(kUp)},
                                                          {"\x1b[A", Extended(kUp)},
                                                          {"\x1b[B", Extended(kDown)},
                                                          {"\x1b[D", Extended(kLeft)},
                                                          {"\x1b[C", Extended(kRight)},
                                                          {"\x1b[1;5C", Extended(kRight)},
                                                          {"\x1b[5~", Extended(kPageUp)},
                                                          {"\x1b[6~", Extended(kPageDown)},
                                                          {"\x1bOH", Extended(kHome)},
                                                          {"\x1b[H", Extended(kHome)},
                                                          {"\x1bOF", Extended(kEnd)},
                                                          {"\x1b[F", Extended(kEnd)},
                                                          {"\x1b[Z", Extended(kShiftTab)},
                                                          {"a\x1b[Ab", "a" + Extended(kUp) + "b"},
                                                          {"\x7f\r", "\x08\r"},
                                                          {"\x1b[99~x", "x"}});
}

// The Linux console spells F keys "\x1b[[A" onward, so "\x1b[[E" is the fifth, kF1 + 4; shift-tab
// is ESC followed by a tab.
TEST(KeyDecoder, LinuxConsoleKeys) {
  using namespace platform::scan;
  ExpectKeys(platform::ReadTerminalQuirks("linux").keys, {{"\x1b[[A", Extended(kF1)},
                                                          {"\x1b[[E", Extended(kF1 + 4)},
                                                          {"\x1b[A", Extended(kUp)},
                                                          {"\x1b[B", Extended(kDown)},
                                                          {"\x1b[D", Extended(kLeft)},
                                                          {"\x1b[C", Extended(kRight)},
                                                          {"\x1b[5~", Extended(kPageUp)},
                                                          {"\x1b[6~", Extended(kPageDown)},
                                                          {"\x1b[1~", Extended(kHome)},
                                                          {"\x1b[4~", Extended(kEnd)},
                                                          {"\x1b\t", Extended(kShiftTab)}});
}

// The first key string each entry gives is its F1. An unknown terminal gets an empty list.
TEST(KeyDecoder, TerminfoKeyStrings) {
  EXPECT_EQ(platform::ReadTerminalQuirks("xterm").keys.front().bytes, "\x1bOP");
  EXPECT_EQ(platform::ReadTerminalQuirks("linux").keys.front().bytes, "\x1b[[A");
  EXPECT_TRUE(platform::ReadTerminalQuirks("no-such-terminal").keys.empty());
}

// The same decoder runs through every step, so each step must leave nothing held that would join
// the next step's bytes.
TEST(KeyDecoder, LoneEscapeAfterTheDelay) {
  platform::KeyDecoder decoder(platform::ReadTerminalQuirks("xterm").keys);
  EXPECT_EQ(Decode(decoder, "\x1b"), "");
  EXPECT_TRUE(decoder.Incomplete());
  decoder.Expire();
  EXPECT_EQ(Decode(decoder, ""), "\x1b");
  // A sequence cut short is its characters.
  EXPECT_EQ(Decode(decoder, "\x1b["), "");
  decoder.Expire();
  EXPECT_EQ(Decode(decoder, ""), "\x1b[");
  // Bytes split over two reads still make one key.
  EXPECT_EQ(Decode(decoder, "\x1bO"), "");
  EXPECT_EQ(Decode(decoder, "P"), Extended(platform::scan::kF1));
  // ESC before a plain key is the ESC key, then that key.
  EXPECT_EQ(Decode(decoder, "\x1bx"), "\x1bx");
}

// SGR reports read "ESC [ < button ; column ; row", ending in M for a press and m for a release.
// Button 0 gives 1, button 2 gives 2 and button 1 gives 4. Positions past 80×25 are clamped, and
// 64 holds no button. Legacy "ESC [ M" reports add 32 to each byte: '!' is 1 and 'p' is 80, and
// '#' is code 3, a release.
TEST(KeyDecoder, MouseReports) {
  // The report's bytes; the buttons, column and row it tells.
  using Mouse = std::tuple<int, int, int>;
  const TestCase<std::string, Mouse> cases[] = {
      {"\x1b[<0;1;1M", {1, 1, 1}},      {"\x1b[<2;80;25M", {2, 80, 25}},
      {"\x1b[<1;40;12M", {4, 40, 12}},  {"\x1b[<0;1;1m", {0, 1, 1}},
      {"\x1b[<0;200;99M", {1, 80, 25}}, {"\x1b[<64;5;5M", {0, 5, 5}},
      {"\x1b[M !!", {1, 1, 1}},         {"\x1b[M\"p9", {2, 80, 25}},
      {"\x1b[M#p9", {0, 80, 25}},
  };
  // A report yields no key bytes, and TakeMouseReport is true once per report, then false.
  CheckTable(cases, [](const std::string& bytes) {
    platform::KeyDecoder decoder;
    EXPECT_EQ(Decode(decoder, bytes), "");
    EXPECT_TRUE(decoder.TakeMouseReport());
    EXPECT_FALSE(decoder.TakeMouseReport());
    platform::MouseState mouse = decoder.Mouse();
    return Mouse{mouse.buttons, mouse.column, mouse.row};
  });
  // Releasing button 0 leaves button 2 still held, so buttons follow each button's own press and
  // release.
  platform::KeyDecoder decoder;
  Decode(decoder, "\x1b[<0;3;4M\x1b[<2;3;4M\x1b[<0;3;4m");
  EXPECT_EQ(decoder.Mouse().buttons, 2);
}

}  // namespace

namespace {

// Code 35 is motion with no button held. The two clicks between the motions are pressed and
// released before anything is read, yet ReadMouse hands back each one in order before the live
// state, while Mouse shows the live state at once.
TEST(KeyDecoder, ClicksReleasedBeforeTheyAreReadAreNotLost) {
  platform::KeyDecoder decoder;
  decoder.Feed(
      "\x1b[<35;10;5M\x1b[<0;13;17M\x1b[<0;13;17m\x1b[<0;13;18M\x1b[<0;13;18m"
      "\x1b[<35;20;6M");
  EXPECT_EQ(decoder.Mouse().buttons, 0);
  for (int row : {17, 18}) {
    platform::MouseState click = decoder.ReadMouse();
    EXPECT_EQ(click.buttons, 1);
    EXPECT_EQ(click.column, 13);
    EXPECT_EQ(click.row, row);
    EXPECT_TRUE(click.press);
  }
  // With the queued clicks taken, ReadMouse gives the last motion's column, no button and no
  // press.
  platform::MouseState now = decoder.ReadMouse();
  EXPECT_EQ(now.buttons, 0);
  EXPECT_EQ(now.column, 20);
  EXPECT_TRUE(now.reported);
  EXPECT_FALSE(now.press);
  // A press is read as one once; its button held, or moved with, is no new press.
  decoder.Feed("\x1b[<0;1;1M");
  EXPECT_TRUE(decoder.ReadMouse().press);
  platform::MouseState held = decoder.ReadMouse();
  EXPECT_EQ(held.buttons, 1);
  EXPECT_FALSE(held.press);
  // Code 32 is motion with button 0 held.
  decoder.Feed("\x1b[<32;2;1M");
  EXPECT_FALSE(decoder.ReadMouse().press);
  decoder.Feed("\x1b[<0;2;1m");
  EXPECT_EQ(decoder.ReadMouse().buttons, 0);
}

}  // namespace
