#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/gated_command.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

using Cell = std::tuple<int, int>;  // column, row

// The end of what the program wrote, for a failure message.
std::string Tail(const PtyTerminal& terminal) {
  const std::string& output = terminal.Output();
  return output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
}

// Whether a row of the message area says `text`.
bool Shows(const PtyTerminal& terminal, const std::string& text) {
  for (int row = 6; row <= 20; ++row) {
    if (terminal.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The first row from `from` on whose text holds `text`; 0 when none does.
int FindRow(const PtyTerminal& terminal, const std::string& text, int from = 1) {
  for (int row = from; row <= 25; ++row) {
    if (terminal.Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// A process's state letter as ps shows it (T stopped, R running, S sleeping); 0 when gone.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return 0;
  return line[line.rfind(')') + 2];
}

// The first child of `parent` (the program a shell started); 0 when there is none.
pid_t ChildOf(pid_t parent) {
  DIR* processes = opendir("/proc");
  pid_t found = 0;
  while (dirent* entry = readdir(processes)) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) found = pid;
  }
  closedir(processes);
  return found;
}

// Whether a process holds `path` open.
bool HoldsOpen(pid_t pid, const std::filesystem::path& path) {
  std::error_code error;
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (std::filesystem::read_symlink(fd.path(), error) == path) return true;
  }
  return false;
}

void MakeExecutable(const TempDir& dir, const std::string& name, const std::string& script) {
  dir.Write(name, script);
  std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_all);
}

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
  // A command interpreter that never ends holds the run in its sort (a sort program other than
  // SORT goes through it), on the progress screen.
  board.Write("hang.sh", "#!/bin/sh\nexec sleep 60\n");
  std::filesystem::permissions(board.path() / "hang.sh", std::filesystem::perms::owner_all);
  PtyTerminal terminal(TWINCULL_BIN, {"-GO", "-SKSORT.EXE"},
                       Environment("COMSPEC=" + (board.path() / "hang.sh").string()));
  // The sample board's NOLIST area has no list: its line says why, and a count follows.
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return terminal.AlternateScreen() && terminal.Row(1).find("V2.8") != std::string::npos &&
           terminal.Row(11).find("Sorting list...") != std::string::npos;
  })) << terminal.Output();
  EXPECT_NE(
      terminal.Row(7).find("Unable to open C:\\FILES\\NOLIST\\FILES.BBS (DOS error 2: No suc"),
      std::string::npos);
  EXPECT_NE(terminal.Row(10).find("1 of 6 areas could not be read"), std::string::npos);
  EXPECT_EQ(terminal.Row(1).substr(0, 3), "╔");
  EXPECT_EQ(terminal.Glyph(20, 1) + terminal.Glyph(36, 1), "╡╞");
  EXPECT_EQ(terminal.Glyph(80, 25), "╝");
  EXPECT_EQ(terminal.Glyph(1, 5) + terminal.Glyph(2, 5) + terminal.Glyph(80, 5), "╠═╣");
  EXPECT_EQ(terminal.Glyph(38, 22) + terminal.Glyph(39, 22), "▒5");
  // A cell's column and row; its attribute.
  const TestCase<Cell, int> attributes[] = {
      {{1, 1}, 0x1F},   {{80, 12}, 0x1F}, {{1, 25}, 0x1E}, {{31, 1}, 0x1E},
      {{10, 3}, 0x1E},  {{41, 4}, 0x1E},  {{2, 22}, 0x1E}, {{28, 24}, 0x1A},
      {{80, 24}, 0x0F}, {{32, 25}, 0x13}, {{2, 9}, 0x1A},
  };
  CheckTable(attributes, [&](int column, int row) { return terminal.Attribute(column, row); });
  // Progress bar cells in 4Eh come with the scan; they are drawn by the same renderer.
  terminal.Signal(SIGTERM);
  EXPECT_EQ(terminal.Wait(), 128 + SIGTERM);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.ModesAtStart()));
  EXPECT_NE(terminal.Row(1).find("┌"), std::string::npos);
}

TEST_F(BoardRun, ARunToItsEndGivesTheTerminalBack) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, Environment());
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
  // The modes compared against are the cooked ones the program found, not its raw ones.
  EXPECT_TRUE(terminal.ModesAtStart().c_lflag & ICANON);
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.ModesAtStart()));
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
  // Once the scan is over the fields count both pairs, of four lines read, and the bar is whole.
  struct Field {
    int column, row;
    const char* text;
  };
  for (Field field : {Field{29, 3, "3 "}, Field{23, 4, "5 "}, Field{62, 3, "2 "},
                      Field{75, 3, "50"}, Field{54, 4, "  5.0K"}}) {
    EXPECT_EQ(text(field.column, field.row, static_cast<int>(std::strlen(field.text))), field.text)
        << field.column << "," << field.row;
    EXPECT_EQ(terminal.Attribute(field.column, field.row), 0x1A)
        << field.column << "," << field.row;
  }
  std::string bar;
  for (int n = 0; n < 37; ++n) bar += "░";
  bar += "%50";
  for (int n = 0; n < 38; ++n) bar += "░";
  EXPECT_EQ(text(2, 22, 78), bar);
  for (int column = 2; column <= 79; ++column) {
    EXPECT_EQ(terminal.Attribute(column, 22), 0x4E) << column;
  }
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
  EXPECT_FALSE(terminal.AlternateScreen());
}

TEST(TerminalRun, TheSampleBoardsFinalScreenSaysWhatItsPlainLinesAndReportSay) {
  TempDir board;
  CopySampleBoard(board);
  ProgramResult plain = RunProgram(TWINCULL_BIN, {"-GO"}, SampleBoardEnvironment(board));
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  std::vector<std::string> lines = Lines(plain.output);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end() - 1),
            (std::vector<std::string>{"Duplicates Deleted: 11", "Space Saved: 7.9K"}));
  std::string report = board.Read("TWINCULL.RPT");
  size_t pairs = 0;
  for (const std::string& line : Lines(report))
    pairs += line.find(" dupe of ") != std::string::npos;
  EXPECT_EQ(pairs, 11u);

  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, SampleBoardEnvironment(board));
  ASSERT_TRUE(terminal.ReadUntil([&] { return FindRow(terminal, "Press SPACE to continue", 6); }))
      << Tail(terminal);
  // Labels and values as the screen has them, blanks between them closed up.
  auto closedUp = [&](int row, int from, int to) {
    std::string shown;
    for (int column = from; column <= to; ++column) {
      std::string glyph = terminal.Glyph(column, row);
      if (glyph != " " || (!shown.empty() && shown.back() != ' ')) shown += glyph;
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
  };
  EXPECT_EQ(closedUp(3, 41, 66), "Duplicates Deleted: 11");
  EXPECT_EQ(closedUp(4, 41, 66), "Space Saved: 7.9K");
  EXPECT_EQ(terminal.Attribute(79, 22), 0x4E);
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
}

TEST_F(BoardRun, AStopOnBadInputStaysInPlainLines) {
  PtyTerminal terminal(TWINCULL_BIN, {"-Q"}, Environment());
  EXPECT_EQ(terminal.Wait(), 99);
  EXPECT_EQ(terminal.Output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(terminal.Row(1).find("┌"), std::string::npos);
  EXPECT_TRUE(SameModes(terminal.Modes(), terminal.ModesAtStart()));
}

TEST_F(BoardRun, WithoutATerminalAGoRunWritesPlainLines) {
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, Environment());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  EXPECT_NE(result.output.find("\nReading file areas...\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\nSorting list...\n"), std::string::npos) << result.output;
}

bool AtClosingWait(const PtyTerminal& terminal) {
  return terminal.AlternateScreen() && FindRow(terminal, "Press SPACE to continue", 6) != 0;
}

TEST_F(BoardRun, CtrlZStopsTheRunAndFgDrawsTheWholeScreenAgain) {
  // Job control needs a shell that started the program as its job.
  PtyTerminal shell("/bin/bash", {"--norc", "--noprofile", "-i"}, Environment("PS1=$ "));
  shell.Send(std::string(TWINCULL_BIN) + " -GO\r");
  ASSERT_TRUE(shell.ReadUntil([&] { return AtClosingWait(shell); })) << shell.Output();
  pid_t program = ChildOf(shell.Pid());
  ASSERT_NE(program, 0);
  shell.Send("\x1a");
  EXPECT_TRUE(shell.ReadUntil([&] {
    return ProcessState(program) == 'T' && FindRow(shell, "Stopped") != 0;
  })) << ProcessState(program);
  EXPECT_FALSE(shell.AlternateScreen());
  shell.Send("fg\r");
  ASSERT_TRUE(shell.ReadUntil([&] {
    return AtClosingWait(shell) && shell.Row(1).find("V2.8") != std::string::npos &&
           shell.Glyph(80, 25) == "╝";
  })) << shell.Output();
  EXPECT_NE(shell.Row(3).find("Total Directories: 6"), std::string::npos);
  EXPECT_EQ(shell.Attribute(2, 22), 0x4E);
  shell.Send(" ");
  // The program's last bytes may still be on their way when its process is gone.
  EXPECT_TRUE(
      shell.ReadUntil([&] { return ProcessState(program) == 0 && !shell.AlternateScreen(); }));
  shell.Send("exit\r");
  EXPECT_EQ(shell.Wait(), 0);
}

TEST_F(BoardRun, CtrlZAndFgStopAndContinueTheSortWithTheProgram) {
  GatedCommand sort(board);
  PtyTerminal shell("/bin/bash", {"--norc", "--noprofile", "-i"}, Environment("PS1=$ "));
  shell.Send(std::string(TWINCULL_BIN) + " -GO -S" + GatedCommand::kScript + "\r");
  pid_t sorting = 0;
  ASSERT_TRUE(shell.ReadUntil([&] { return (sorting = sort.Started()) != 0; })) << shell.Output();
  pid_t program = ChildOf(shell.Pid());
  shell.Send("\x1a");
  EXPECT_TRUE(shell.ReadUntil([&] {
    return ProcessState(program) == 'T' && ProcessState(sorting) == 'T';
  })) << ProcessState(program)
      << ProcessState(sorting);
  shell.Send("fg\r");
  EXPECT_TRUE(shell.ReadUntil([&] {
    return ProcessState(program) != 'T' && ProcessState(sorting) != 'T' &&
           FindRow(shell, "Sorting list...") != 0;
  })) << shell.Output();
  // The sort goes on to its end, and the run with it.
  sort.Open();
  ASSERT_TRUE(shell.ReadUntil([&] { return AtClosingWait(shell); })) << shell.Output();
  shell.Send(" ");
  EXPECT_TRUE(shell.ReadUntil([&] { return ProcessState(program) == 0; }));
  shell.Send("exit\r");
  EXPECT_EQ(shell.Wait(), 0);
}

TEST_F(BoardRun, WithoutAnAlternateScreenTheEndClearsTheScreen) {
  for (const char* type : {"TERM=linux", "TERM=vt100", "TERM="}) {
    PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, Environment(type));
    ASSERT_TRUE(terminal.ReadUntil([&] { return FindRow(terminal, "Press SPACE", 6) != 0; }))
        << type;
    EXPECT_FALSE(terminal.AlternateScreen()) << type;
    terminal.Send(" ");
    EXPECT_EQ(terminal.Wait(), 0) << type;
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(terminal.Row(row), std::string(80, ' ')) << type << " row " << row;
    }
    EXPECT_EQ(terminal.Cursor(), std::make_pair(1, 1)) << type;
  }
}

TEST_F(BoardRun, AStopWithoutAnAlternateScreenLeavesThePictureAndGoesBelowIt) {
  MakeExecutable(board, "hang.sh", "#!/bin/sh\nexec sleep 60\n");
  PtyTerminal terminal(TWINCULL_BIN, {"-GO", "-SKSORT.EXE"},
                       {"TWINCULL_DRIVE_C=" + board.path().string(), "TWINCULL_QUIET=1",
                        "TERM=linux", "COMSPEC=" + (board.path() / "hang.sh").string()});
  ASSERT_TRUE(terminal.ReadUntil([&] { return FindRow(terminal, "Sorting list...") != 0; }));
  terminal.Signal(SIGINT);
  EXPECT_EQ(terminal.Wait(), 128 + SIGINT);
  EXPECT_EQ(terminal.Cursor().first, 1);
  EXPECT_GE(terminal.Cursor().second, 25);
}

TEST_F(BoardRun, ADumbTerminalGetsPlainLines) {
  PtyTerminal run(TWINCULL_BIN, {"-GO"}, Environment("TERM=dumb"));
  // No key is pressed: the run ends by itself.
  EXPECT_EQ(run.Wait(), 0) << run.Output();
  EXPECT_EQ(run.Output().find('\x1b'), std::string::npos) << run.Output();
  EXPECT_NE(run.Output().find("Reading file areas...\r\n"), std::string::npos) << run.Output();
  EXPECT_NE(run.Output().find("\r\nDone.\r\n"), std::string::npos) << run.Output();

  PtyTerminal options(TWINCULL_BIN, {}, Environment("TERM=dumb"));
  EXPECT_EQ(options.Wait(), 99);
  EXPECT_NE(options.Output().find("options screen needs a screen-capable terminal"),
            std::string::npos)
      << options.Output();
}

TEST_F(BoardRun, AMonochromeTerminalKeepsApartWhatTheColoursTellApart) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, Environment("TERM=vt100"));
  using Rendition = PtyTerminal::Rendition;
  // A frame is painted from the top: the bar's end, below the closing message, may follow it.
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return FindRow(terminal, "Press SPACE", 6) != 0 && terminal.RenditionAt(79, 22).reverse;
  })) << terminal.Output();
  const Rendition bold{true, false, false, false}, plain{}, underline{false, true, false, false};
  const TestCase<Cell, Rendition> renditions[] = {
      {{1, 1}, bold},                          // frame 1F
      {{10, 3}, bold},                         // label 1E
      {{29, 3}, plain},                        // value 1A
      {{22, 24}, bold},                        // key line 1E
      {{28, 24}, plain},                       // key name 1A
      {{2, 22}, {true, false, true, false}},   // bar 4E
      {{79, 22}, {true, false, true, false}},  // the bar, whole at the end 4E
      {{32, 25}, underline},                   // caption 13
  };
  CheckTable(renditions, [&](int column, int row) { return terminal.RenditionAt(column, row); });
  int reportOnly = FindRow(terminal, "REPORT ONLY MODE", 6);
  ASSERT_NE(reportOnly, 0);
  EXPECT_EQ(terminal.RenditionAt(2, reportOnly), (Rendition{false, false, false, true}));
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
}

TEST_F(BoardRun, WhatAFailedSortSaidIsShownAfterTheScreenAndLogged) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO", "-Snosuchsort"}, Environment());
  EXPECT_EQ(terminal.Wait(), 2);
  EXPECT_FALSE(terminal.AlternateScreen());
  int said = FindRow(terminal, "NOSUCHSORT: not found");
  ASSERT_NE(said, 0) << terminal.Output();
  EXPECT_NE(FindRow(terminal, "I/O error 2 ", said + 1), 0) << terminal.Output();
  EXPECT_NE(board.Read("TWINCULL.LOG").find("NOSUCHSORT: not found"), std::string::npos);
}

TEST_F(BoardRun, ASortThatTalksLeavesTheFrameInPlace) {
  MakeExecutable(
      board, "NOISY.SH",
      "#!/bin/sh\nfor n in $(seq 40); do echo \"note $n\" >&2; done\nLC_ALL=C exec sort\n");
  PtyTerminal terminal(TWINCULL_BIN, {"-GO", "-S./NOISY.SH"}, Environment());
  ASSERT_TRUE(terminal.ReadUntil([&] { return AtClosingWait(terminal); })) << terminal.Output();
  EXPECT_EQ(terminal.Glyph(1, 1), "╔");
  EXPECT_NE(terminal.Row(3).find("Total Directories: 6"), std::string::npos);
  EXPECT_EQ(terminal.Glyph(1, 25), "╚");
  EXPECT_EQ(terminal.Output().find("note 1"), std::string::npos);
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
  // A sort that did its work says nothing afterwards either.
  EXPECT_EQ(FindRow(terminal, "note"), 0);
}

TEST(TerminalRun, TheScreenKeepsUpWithASlowCompare) {
  // The second copy is a pipe the test feeds: the compare waits on it as on a slow disk.
  TempDir board;
  board.Write("TWINCULL.CFG", "COMPAREFILES\r\nAREA A1\r\nAREA A2\r\n");
  board.Write("A1/FILES.BBS", "BIG.DAT\r\n");
  board.Write("A2/FILES.BBS", "BIG.DAT\r\n");
  board.Write("A1/BIG.DAT", std::string(8192, 'x'));
  std::filesystem::path pipe = board.path() / "A2/BIG.DAT";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  int feed = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
  auto unread = [&] {
    int bytes = 0;
    return ioctl(feed, FIONREAD, &bytes) == 0 ? bytes : -1;
  };
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  ASSERT_TRUE(terminal.ReadUntil([&] { return HoldsOpen(terminal.Pid(), pipe); }));
  // The compare waits on the empty pipe; the screen shows where the run stands.
  EXPECT_TRUE(terminal.ReadUntil([&] { return FindRow(terminal, "Checking for Dupes...") != 0; }))
      << terminal.Output();
  std::string block(2048, 'x');
  ASSERT_EQ(write(feed, block.data(), block.size()), 2048);
  // The compare takes the block, goes on and waits again; the screen stays as it was.
  ASSERT_TRUE(terminal.ReadUntil([&] { return unread() == 0; }));
  EXPECT_NE(FindRow(terminal, "Checking for Dupes..."), 0) << terminal.Output();
  std::string rest(6144, 'x');
  ASSERT_EQ(write(feed, rest.data(), rest.size()), 6144);
  close(feed);
  ASSERT_TRUE(terminal.ReadUntil([&] { return AtClosingWait(terminal); }));
  EXPECT_NE(FindRow(terminal, "Removing: "), 0);
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
}

// Two pairs, sorted by a sort that waits for the test's word on a pipe: ESC is typed before
// the short scan.
class EscapeDuringSort : public ::testing::Test {
 protected:
  static int WriteBoard(const TempDir& board) {
    board.Write("TWINCULL.CFG", "AREA A1\r\nAREA A2\r\n");
    for (const char* area : {"A1", "A2"}) {
      board.Write(std::string(area) + "/FILES.BBS", "FOO.ZIP\r\nBAR.ZIP\r\n");
      board.Write(std::string(area) + "/FOO.ZIP", "foo");
      board.Write(std::string(area) + "/BAR.ZIP", "bar");
    }
    std::filesystem::path go = board.path() / "GO";
    if (mkfifo(go.c_str(), 0644) != 0) return -1;
    MakeExecutable(board, "SLOWSORT.SH",
                   "#!/bin/sh\nread word < '" + go.string() + "'\nLC_ALL=C exec sort\n");
    // Held open for writing, the pipe lets the sort open it at once and wait for the word.
    return open(go.c_str(), O_RDWR | O_CLOEXEC);
  }
  ~EscapeDuringSort() override {
    if (go >= 0) close(go);
  }
  // Presses ESC while the list is being sorted; the run goes on to a question or to its end.
  void PressEscapeDuringTheSort() {
    ASSERT_GE(go, 0);
    ASSERT_TRUE(terminal.ReadUntil([&] { return FindRow(terminal, "Sorting list...") != 0; }));
    terminal.Send("\x1b");
    // The key waits in the terminal before the sort may end.
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Unread() > 0; }));
    ASSERT_EQ(write(go, "go\n", 3), 3);
    ASSERT_TRUE(terminal.ReadUntil(
        [&] { return FindRow(terminal, "Are you SURE") != 0 || AtClosingWait(terminal); }));
  }
  TempDir board;
  int go = WriteBoard(board);
  PtyTerminal terminal{TWINCULL_BIN, {"-GO", "-S./SLOWSORT.SH"}, {"TWINCULL_QUIET=1"}};
};

TEST_F(EscapeDuringSort, TheScanAsksWhetherToEnd) {
  PressEscapeDuringTheSort();
  EXPECT_EQ(FindRow(terminal, "Are you SURE"), 11) << terminal.Output();
  terminal.Send("y");
  EXPECT_TRUE(terminal.ReadUntil(
      [&] { return FindRow(terminal, "Aborted...   Press SPACE to continue...", 6) != 0; }));
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
}

TEST_F(EscapeDuringSort, AfterTheQuestionMessagesGoOnBelowTheLastOne) {
  PressEscapeDuringTheSort();
  ASSERT_EQ(FindRow(terminal, "Are you SURE"), 11);
  terminal.Send("n");
  ASSERT_TRUE(terminal.ReadUntil([&] { return AtClosingWait(terminal); }));
  auto message = [&](int row) {
    std::string text;
    for (int column = 2; column <= 78; ++column) text += terminal.Glyph(column, row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  int checking = FindRow(terminal, "Checking for Dupes...");
  ASSERT_NE(checking, 0);
  EXPECT_EQ(message(6), "Reading file areas...");
  EXPECT_EQ(message(checking - 1),
            "REPORT ONLY MODE: No files are being removed... See TWINCULL.RPT...");
  EXPECT_EQ(message(checking), "Checking for Dupes...");
  EXPECT_TRUE(message(checking + 1).starts_with("Removing: A"));
  EXPECT_EQ(message(checking + 1).size(), std::string("Removing: A2\\BAR.ZIP").size());
  EXPECT_TRUE(message(checking + 2).starts_with("Removing: A"));
  EXPECT_EQ(message(checking + 2).size(), std::string("Removing: A2\\FOO.ZIP").size());
  EXPECT_EQ(message(checking + 3), "Done.   Press SPACE to continue...");
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
}

TEST_F(BoardRun, ATooSmallTerminalShowsOneLineUntilItIsLargeEnough) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO"}, Environment(), {79, 25});
  const std::string line = "Twincull needs a terminal of 80x25 or more; this one is 79x25.";
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return terminal.AlternateScreen() && terminal.Row(1).starts_with(line);
  })) << Tail(terminal);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(terminal.Row(row), std::string(80, ' ')) << row;
  // Keys still work while nothing is drawn; drawn once the window has room again.
  terminal.Resize({80, 25});
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return terminal.Row(1).find("V2.8") != std::string::npos &&
           Shows(terminal, "Press SPACE to continue");
  })) << Tail(terminal);
  EXPECT_EQ(terminal.Glyph(1, 1) + terminal.Glyph(80, 25), "╔╝");
  EXPECT_EQ(terminal.Attribute(10, 3), 0x1E);
  terminal.Send(" ");
  EXPECT_EQ(terminal.Wait(), 0);
}

}  // namespace
