#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/pty_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// The sample board in a scratch folder, its drive C: there.
class BoardRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::string(SOURCE_DIR) + "/examples/board", board.path(),
                          std::filesystem::copy_options::recursive);
  }
  std::vector<std::string> Environment(const std::string& extra = {}) const {
    std::vector<std::string> environment{"TWINCULL_DRIVE_C=" + board.path().string(),
                                         "TWINCULL_QUIET=1"};
    if (!extra.empty()) environment.push_back(extra);
    return environment;
  }
  static bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
  }
  TempDir board;
};

TEST_F(BoardRun, ProgressScreenInATerminalAndTheTerminalGivenBackAfterAStop) {
  // A command interpreter that never ends holds the run in its sort, on the progress screen.
  board.Write("hang.sh", "#!/bin/sh\nexec sleep 60\n");
  std::filesystem::permissions(board.path() / "hang.sh", std::filesystem::perms::owner_all);
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"},
                       Environment("COMSPEC=" + (board.path() / "hang.sh").string()));
  termios before = terminal.Modes();
  // The sample board's NOLIST area has no list: its line says why, and a count follows.
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return terminal.AlternateScreen() && terminal.Row(1).find("V2.8") != std::string::npos &&
           terminal.Row(11).find("Sorting list...") != std::string::npos;
  })) << terminal.Output();
  EXPECT_NE(terminal.Row(7).find("Unable to open C:\\FILES\\NOLIST\\FILES.BBS (DOS error 2: No suc"),
            std::string::npos);
  EXPECT_NE(terminal.Row(10).find("1 of 6 areas could not be read"), std::string::npos);
  EXPECT_EQ(terminal.Row(1).substr(0, 3), "╔");
  EXPECT_EQ(terminal.Glyph(20, 1) + terminal.Glyph(36, 1), "╡╞");
  EXPECT_EQ(terminal.Glyph(80, 25), "╝");
  EXPECT_EQ(terminal.Glyph(1, 5) + terminal.Glyph(2, 5) + terminal.Glyph(80, 5), "╠═╣");
  EXPECT_EQ(terminal.Glyph(38, 22) + terminal.Glyph(39, 22), "▒5");
  struct Cell {
    int column, row, attribute;
  };
  for (Cell cell : {Cell{1, 1, 0x1F}, Cell{80, 12, 0x1F}, Cell{1, 25, 0x1E}, Cell{31, 1, 0x1E},
                    Cell{10, 3, 0x1E}, Cell{41, 4, 0x1E}, Cell{2, 22, 0x1E}, Cell{28, 24, 0x1A},
                    Cell{80, 24, 0x0F}, Cell{32, 25, 0x13}, Cell{2, 9, 0x1A}}) {
    EXPECT_EQ(terminal.Attribute(cell.column, cell.row), cell.attribute)
        << cell.column << "," << cell.row;
  }
  // Progress bar cells in 4Eh come with the scan; they are drawn by the same renderer.
  terminal.Signal(SIGTERM);
  EXPECT_EQ(terminal.Wait(), 128 + SIGTERM);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(SameModes(terminal.Modes(), before));
  EXPECT_NE(terminal.Row(1).find("┌"), std::string::npos);
}

TEST_F(BoardRun, ARunToItsEndGivesTheTerminalBack) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, Environment());
  termios before = terminal.Modes();
  // The run ends on the space bar once it says so.
  bool prompted = false;
  terminal.ReadUntil([&] {
    for (int row = 6; row <= 20 && !prompted; ++row) {
      prompted = terminal.Row(row).find("Press SPACE to continue") != std::string::npos;
    }
    return prompted || terminal.Exited();
  });
  if (prompted) terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
  EXPECT_NE(terminal.Output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(SameModes(terminal.Modes(), before));
}

TEST(TerminalRun, ProgressScreenShowsTheCountersAndTheBarAtTheEnd) {
  // Three copies of FOO.ZIP among five lines; a report-only run offers two pairs.
  TempDir board;
  board.Write("TWINCULL.CFG", "AREA A1\r\nAREA A2\r\nAREA A3\r\n");
  board.Write("A1/FILES.BBS", "A.ZIP\r\nFOO.ZIP\r\n");
  board.Write("A2/FILES.BBS", "FOO.ZIP\r\n");
  board.Write("A3/FILES.BBS", "FOO.ZIP\r\nZ.ZIP\r\n");
  for (const char* copy : {"A1/FOO.ZIP", "A2/FOO.ZIP", "A3/FOO.ZIP"})
    board.Write(copy, std::string(2500, 'f'));
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  auto text = [&](int column, int row, int length) {
    std::string shown;
    for (int at = column; at < column + length; ++at) shown += terminal.Glyph(at, row);
    return shown;
  };
  int doneRow = 0;
  ASSERT_TRUE(terminal.ReadUntil([&] {
    for (int row = 6; row <= 20 && !doneRow; ++row) {
      if (text(2, row, 34) == "Done.   Press SPACE to continue...") doneRow = row;
    }
    return doneRow != 0;
  })) << terminal.Output();
  // The fields were last written at the second pair: line 3, one pair decided before it.
  struct Field {
    int column, row;
    const char* text;
  };
  for (Field field : {Field{29, 3, "3 "}, Field{23, 4, "5 "}, Field{62, 3, "1 "},
                      Field{75, 3, "33"}, Field{54, 4, "  2.5K"}}) {
    EXPECT_EQ(text(field.column, field.row, static_cast<int>(std::strlen(field.text))), field.text)
        << field.column << "," << field.row;
    EXPECT_EQ(terminal.Attribute(field.column, field.row), 0x1A)
        << field.column << "," << field.row;
  }
  // Four lines read of five: 62 of the bar's 78 characters, the rest of the picture after them.
  std::string bar;
  for (int n = 0; n < 37; ++n) bar += "░";
  bar += "%50";
  for (int n = 0; n < 22; ++n) bar += "░";
  EXPECT_EQ(text(2, 22, 62), bar);
  for (int column = 2; column <= 79; ++column) {
    EXPECT_EQ(terminal.Attribute(column, 22), column <= 63 ? 0x4E : 0x1E) << column;
  }
  EXPECT_EQ(terminal.Glyph(64, 22), "▒");
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
  EXPECT_FALSE(terminal.AlternateScreen());
}

TEST_F(BoardRun, AStopOnBadInputStaysInPlainLines) {
  PtyTerminal terminal(TWINCULL_BIN, {"-Q"}, Environment());
  termios before = terminal.Modes();
  EXPECT_EQ(terminal.Wait(), 99);
  EXPECT_EQ(terminal.Output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(terminal.Row(1).find("┌"), std::string::npos);
  EXPECT_TRUE(SameModes(terminal.Modes(), before));
}

TEST_F(BoardRun, WithoutATerminalAGoRunWritesPlainLines) {
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, Environment());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  EXPECT_NE(result.output.find("\nReading file areas...\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\nSorting list...\n"), std::string::npos) << result.output;
}

}  // namespace
