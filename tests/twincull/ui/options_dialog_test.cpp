#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "pictures/screen_source.h"
#include "platform/cp437.h"
#include "tests/support/options_session.h"
#include "tests/support/sample_board.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kTab = "\t";
constexpr const char* kShiftTab = "\x1b[Z";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kF1 = "\x1bOP";

// libvterm's mouse modes.
constexpr int kNoMouseReports = 0, kEveryMouseMove = 3;

ScreenCells Picture(const std::string& file) {
  std::ifstream in(std::string(SOURCE_DIR) + "/pictures/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReadScreenSource(text.str());
}

void Put(ScreenCells& cells, int column, int row, const std::string& text, uint8_t attribute) {
  for (size_t at = 0; at < text.size(); ++at) {
    cells[(row - 1) * 80 + column - 1 + static_cast<int>(at)] =
        static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(text[at]));
  }
}

// The options screen on the sample board: its options file marks these items.
class OptionsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleBoard(board);
    session = std::make_unique<OptionsSession>(SampleBoardEnvironment(board));
    ASSERT_TRUE(session->WaitForCursor(13, 16)) << session->terminal.Output();
  }
  // Every cell of the terminal as the picture has it, with these cells on top.
  void ExpectScreen(ScreenCells expected) {
    Put(expected, 31, 1, "V2.8", 0x1E);
    auto shown = [&](int column, int row) {
      uint16_t cell = expected[(row - 1) * 80 + column - 1];
      return session->terminal.Glyph(column, row) ==
                 platform::Cp437Glyph(static_cast<uint8_t>(cell & 0xFF)) &&
             session->terminal.Attribute(column, row) == cell >> 8;
    };
    // The picture may still be on its way.
    session->terminal.ReadUntil([&] {
      for (int cell = 0; cell < 2000; ++cell) {
        if (!shown(cell % 80 + 1, cell / 80 + 1)) return false;
      }
      return true;
    });
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        uint16_t cell = expected[(row - 1) * 80 + column - 1];
        ASSERT_EQ(session->terminal.Glyph(column, row),
                  platform::Cp437Glyph(static_cast<uint8_t>(cell & 0xFF)))
            << column << "," << row;
        ASSERT_EQ(session->terminal.Attribute(column, row), cell >> 8) << column << "," << row;
      }
    }
  }
  bool WaitForItem(int item) {
    return session->WaitForCursor(MarkOf(item).column, MarkOf(item).row);
  }
  // The item whose mark has the cursor; 0 for none.
  int ItemAtCursor() const {
    for (int item = 1; item <= 15; ++item) {
      if (session->terminal.Cursor() == std::make_pair(MarkOf(item).column, MarkOf(item).row)) {
        return item;
      }
    }
    return 0;
  }
  bool WaitForMarks(const std::string& marks) {
    return session->terminal.ReadUntil([&] { return session->Marks() == marks; });
  }

  TempDir board;
  std::unique_ptr<OptionsSession> session;
};

TEST_F(OptionsScreen, PictureAndMarksCellForCell) {
  ScreenCells expected = Picture("options_screen.screen");
  // Interactive, Report Only, Check Size, Extension and Keep Oldest File are on.
  const char* marks = "X XX  X X     ";
  for (int item = 1, at = 0; item <= 15; ++item) {
    if (item == 14) continue;
    Put(expected, MarkOf(item).column, MarkOf(item).row, std::string(1, marks[at++]), 0x1E);
  }
  ExpectScreen(expected);
  EXPECT_TRUE(session->terminal.CursorVisible());
  EXPECT_EQ(session->terminal.MouseReports(), kEveryMouseMove);
}

TEST_F(OptionsScreen, KeysWalkTheItemsInTheirOrder) {
  // A key and the item it takes the cursor to.
  const TestCase<std::string, int> steps[] = {
      {kTab, 2},       {kTab, 3},       {kTab, 4},  {kTab, 5},   {kTab, 6},
      {kTab, 7},       {kTab, 15},      {kTab, 8},  {kDown, 9},  {kDown, 10},
      {kTab, 11},      {kTab, 12},      {kTab, 13}, {kTab, 14},  {kTab, 1},
      {kShiftTab, 14}, {kShiftTab, 13}, {kUp, 12},  {kLeft, 1},  {kUp, 14},
      {kRight, 8},     {kUp, 15},       {kUp, 7},   {kDown, 15}, {"\x1b[6~", 15},
  };
  CheckSteps(steps, [this](const std::string& key, int item) {
    session->Key(key);
    WaitForItem(item);
    return ItemAtCursor();
  });
}

TEST_F(OptionsScreen, PreferenceGroupAndModeRules) {
  // Items 1-13 and 15 in order; at the start Keep Oldest File is the preference.
  // Keys and the marks they leave.
  const TestCase<std::string, std::string> steps[] = {
      {"\x1b[C ", "X XX  XX      "},              // Delete First: the only preference
      {" ", "X XX  X       "},                    // again: none at all
      {"\x1b[B\x1b[B\x1b[B ", "X XX  X   X   "},  // Keep Oldest Dir
      {"\x1b[C ", "X XX  XX      "},              // Delete First clears it
      {"\x1b[D\x1b[B ", " XXX  XX      "},        // Non-Interactive
      {"\x1b[B ", " X X  XX      "},              // Report Only off
      // Ignoring version numbers unattended needs Report Only, which comes on at once...
      {"\x1b[C\x1b[A ", " XXX  XX     X"},
      // ...and cannot be switched off while it is needed (the next step shows it stayed on).
      {"\x1b[D\x1b[B\x1b[B ", " XXX  XX     X"},
      {"\x1b[D ", "X XX  XX     X"},  // Interactive: now it may go
      {"\x1b[B\x1b[B ", "X  X  XX     X"},
  };
  CheckSteps(steps, [this](const std::string& keys, const std::string& marks) {
    session->Key(keys);
    WaitForMarks(marks);
    return session->Marks();
  });
}

TEST_F(OptionsScreen, HelpAndBackByKeyOrClick) {
  session->Key(std::string(kTab) + kTab);
  ASSERT_TRUE(WaitForItem(3));
  session->Key(kF1);
  ASSERT_TRUE(session->WaitForText(36, 3, "HELP!"));
  ASSERT_TRUE(session->terminal.ReadUntil([&] { return !session->terminal.CursorVisible(); }));
  ExpectScreen(Picture("options_help_screen.screen"));
  session->Key("\r");
  ASSERT_TRUE(WaitForItem(3));
  EXPECT_TRUE(session->terminal.CursorVisible());
  EXPECT_EQ(session->Marks(), "X XX  X X     ");
  // A click ends the help; landing on the Report Only mark it changes nothing there.
  session->Key(kF1);
  ASSERT_TRUE(session->WaitForText(36, 3, "HELP!"));
  session->Click(13, 18);
  ASSERT_TRUE(WaitForItem(3));
  ASSERT_TRUE(session->MoveMouseAndWait(40, 12));
  EXPECT_EQ(session->Marks(), "X XX  X X     ");
  EXPECT_EQ(session->Text(58, 23, 5), "START");
}

TEST_F(OptionsScreen, EscapeAnsweredNoKeepsEverythingAndYesGivesTheTerminalBack) {
  const termios& before = session->terminal.ModesAtStart();
  session->Key(std::string(kTab) + kTab + kTab + kTab + " " + kTab);
  ASSERT_TRUE(WaitForItem(6));
  ASSERT_TRUE(WaitForMarks("X XXX X X     "));
  session->Key("\x1b");
  ASSERT_TRUE(session->WaitForText(24, 11, "║ Exit: Are you SURE (Y/N) ║"));
  EXPECT_EQ(session->terminal.Cursor().first, 50);
  session->Key("n");
  ASSERT_TRUE(WaitForItem(6));
  EXPECT_EQ(session->Marks(), "X XXX X X     ");
  ScreenCells expected = Picture("options_screen.screen");
  for (int item = 1, at = 0; item <= 15; ++item) {
    if (item == 14) continue;
    Put(expected, MarkOf(item).column, MarkOf(item).row, std::string(1, "X XXX X X     "[at++]),
        0x1E);
  }
  ExpectScreen(expected);

  EXPECT_EQ(session->Leave(), 0);
  EXPECT_FALSE(session->terminal.AlternateScreen());
  EXPECT_TRUE(session->terminal.CursorVisible());
  EXPECT_EQ(session->terminal.MouseReports(), kNoMouseReports);
  termios after = session->terminal.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof after.c_cc), 0);
}

TEST_F(OptionsScreen, ThePointerFollowsTheMouseAndClicksActOnlyOnMarks) {
  ASSERT_TRUE(session->MoveMouseAndWait(30, 10));
  // The logo's 1Bh with blink and intensity kept and XORed with 1Fh.
  EXPECT_EQ(session->terminal.Attribute(30, 10), 0x17);
  ASSERT_TRUE(session->MoveMouseAndWait(40, 2));
  EXPECT_EQ(session->terminal.Glyph(30, 10), "█");
  // A label, a parenthesis, the frame of START: nothing happens.
  for (MarkCell miss : {MarkCell{16, 16}, MarkCell{12, 18}, MarkCell{14, 17}, MarkCell{57, 23},
                        MarkCell{64, 23}, MarkCell{60, 22}, MarkCell{58, 21}}) {
    session->Click(miss.column, miss.row);
    ASSERT_TRUE(session->MoveMouseAndWait(40 + miss.row % 2, 2));
    EXPECT_EQ(session->Marks(), "X XX  X X     ") << miss.column << "," << miss.row;
    EXPECT_EQ(session->terminal.Cursor().first, 13);
    EXPECT_EQ(session->terminal.Cursor().second, 16);
  }
  // A click on a mark; the item that gets the cursor and the marks after.
  using Hit = std::tuple<int, std::string>;
  const TestCase<MarkCell, Hit> hits[] = {
      {{13, 17}, {2, " XXX  X X     "}},  {{13, 18}, {3, " X X  X X     "}},
      {{21, 22}, {6, " X X XX X     "}},  {{57, 19}, {11, " X X XX   X   "}},
      {{57, 16}, {8, " X X XXX      "}},  {{57, 21}, {13, " X X XXX    X "}},
      {{21, 24}, {15, " XXX XXX    XX"}},
  };
  CheckSteps(hits, [this](const MarkCell& cell, const Hit& expected) {
    auto [item, marks] = expected;
    session->Click(cell.column, cell.row);
    // The pointer moves to a new place each time: its drawing says every click was handled.
    EXPECT_TRUE(session->MoveMouseAndWait(40 + item % 2, 2));
    WaitForMarks(marks);
    WaitForItem(item);
    return Hit{ItemAtCursor(), session->Marks()};
  });
}

TEST_F(OptionsScreen, APressWhoseReleaseNeverComesClicksOnceAndKeysStillAct) {
  // A press on the Report Only mark pasted into the terminal: its release never comes.
  session->Press(13, 18);
  session->Key(kTab);
  ASSERT_TRUE(WaitForItem(4));
  session->Key("\x1b");
  ASSERT_TRUE(session->WaitForText(24, 11, "║ Exit: Are you SURE (Y/N) ║"));
  session->Key("n");
  ASSERT_TRUE(WaitForItem(4));
  session->Key(kTab);
  ASSERT_TRUE(WaitForItem(5));
  // The pointer away from the mark (a move without buttons ends the press): toggled once.
  ASSERT_TRUE(session->MoveMouseAndWait(40, 2));
  EXPECT_TRUE(WaitForMarks("X  X  X X     ")) << session->Marks();
  EXPECT_EQ(session->Leave(), 0);
}

TEST_F(OptionsScreen, AClickOnStartHidesThePointerForTheRunAndShowsItAfter) {
  // An unattended report-only run.
  session->Key(std::string(kTab) + " ");
  ASSERT_TRUE(WaitForMarks(" XXX  X X     "));
  ASSERT_TRUE(session->MoveMouseAndWait(60, 23));
  session->Click(60, 23);
  ASSERT_TRUE(session->WaitForRunEnd()) << session->terminal.Output();
  EXPECT_EQ(session->terminal.Glyph(60, 23), "═");
  EXPECT_EQ(session->terminal.MouseReports(), kNoMouseReports);
  session->Key(" ");
  ASSERT_TRUE(WaitForItem(14));
  EXPECT_EQ(session->terminal.Glyph(60, 23), "*");
  EXPECT_EQ(session->terminal.MouseReports(), kEveryMouseMove);
  EXPECT_EQ(session->Marks(), " XXX  X X     ");
  // Started by a key the run hides the pointer as well, and the screen comes back again.
  session->Key("\r");
  ASSERT_TRUE(session->WaitForRunEnd());
  EXPECT_EQ(session->terminal.Glyph(60, 23), "═");
  EXPECT_EQ(session->terminal.MouseReports(), kNoMouseReports);
  session->Key(" ");
  ASSERT_TRUE(WaitForItem(14));
  EXPECT_EQ(session->terminal.Glyph(60, 23), "*");
  EXPECT_EQ(session->Leave(), 0);
}

TEST(OptionsScreenEnd, ATerminalWithoutAScreenForPicturesIsLeftClear) {
  TempDir board;
  CopySampleBoard(board);
  std::vector<std::string> environment = SampleBoardEnvironment(board);
  environment.push_back("TERM=vt100");
  OptionsSession session(environment);
  ASSERT_TRUE(session.WaitForCursor(13, 16));
  EXPECT_EQ(session.terminal.MouseReports(), kNoMouseReports);
  EXPECT_EQ(session.Leave(), 0);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(session.terminal.Row(row), std::string(80, ' ')) << row;
}

TEST(OptionsScreenMouse, NoneWhenTheOperatorSaysSo) {
  TempDir board;
  CopySampleBoard(board);
  std::vector<std::string> environment = SampleBoardEnvironment(board);
  environment.push_back("TWINCULL_NOMOUSE=1");
  OptionsSession session(environment);
  ASSERT_TRUE(session.WaitForCursor(13, 16));
  EXPECT_EQ(session.terminal.MouseReports(), kNoMouseReports);
  EXPECT_EQ(session.terminal.Output().find("\x1b[?1000h"), std::string::npos);
  EXPECT_EQ(session.Leave(), 0);
}

}  // namespace

namespace {

TEST(OptionsScreenMouse, ReportsEndOnEveryWayOut) {
  // Keys typed on the options screen, a signal sent to the program, and whether the sort
  // fails; the exit code.
  const TestCase<std::tuple<std::string, int, bool>, int> ways[] = {
      {{"\x03", 0, false}, 128 + SIGINT},     // Ctrl-C
      {{"", SIGTERM, false}, 128 + SIGTERM},  // a kill
      {{"", SIGHUP, false}, 128 + SIGHUP},    // a hang-up
      // Non-Interactive, START: the sort fails, which ends the program with DOS error 2.
      {{"\t \x1b[A\x1b[A\r", 0, true}, 2},
  };
  CheckTable(ways, [](const std::string& keys, int signal, bool failingSort) {
    TempDir board;
    CopySampleBoard(board);
    std::vector<std::string> environment = SampleBoardEnvironment(board);
    std::vector<std::string> arguments;
    // The program sorts in byte order itself: only another sort program goes through the
    // interpreter.
    if (failingSort) {
      environment.push_back("COMSPEC=/bin/false");
      arguments.push_back("-SKSORT.EXE");
    }
    OptionsSession session(environment, arguments);
    EXPECT_TRUE(session.WaitForCursor(13, 16));
    EXPECT_EQ(session.terminal.MouseReports(), kEveryMouseMove);
    session.Key(keys);
    if (signal) session.terminal.Signal(signal);
    int exitCode = session.terminal.Wait();
    EXPECT_EQ(session.terminal.MouseReports(), kNoMouseReports);
    EXPECT_FALSE(session.terminal.AlternateScreen());
    EXPECT_TRUE(session.terminal.CursorVisible());
    termios after = session.terminal.Modes();
    EXPECT_EQ(after.c_lflag, session.terminal.ModesAtStart().c_lflag);
    return exitCode;
  });
}

}  // namespace
