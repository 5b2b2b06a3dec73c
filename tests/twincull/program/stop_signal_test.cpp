// Ctrl-C, SIGTERM and SIGHUP during a run: the step under way finishes, the run ends as an
// aborted one (its $ files, the lock and a command it waits for gone, the report and the log
// ended), the terminal is given back, and the program ends by the signal (the shell sees 128 +
// its number). Elsewhere the program ends at once, the terminal given back as well.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fault_runs.h"
#include "tests/support/gated_command.h"
#include "tests/support/options_session.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Whether a process has ended (or waits only to be reaped), within 20 s.
bool Ended(pid_t pid) {
  for (int tries = 0; tries < 2000; ++tries) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line[line.rfind(')') + 2] == 'Z') return true;
    usleep(10000);
  }
  return false;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

int FindRow(const PtyTerminal& terminal, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// Every file of the board but the log and the report, with its bytes.
std::map<std::string, std::string> FilesButLogAndReport(const TempDir& board) {
  std::map<std::string, std::string> files = BoardFiles(board);
  files.erase("TWINCULL.RPT");
  return files;
}

// What a run ended by a stop signal leaves: none of its $ files, no lock, and a log whose last
// run was aborted.
void ExpectRunEndedAsAborted(const TempDir& board) {
  for (const auto& entry : fs::directory_iterator(board.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with("$")) << name << " left";
  }
  std::vector<std::string> log = Lines(board.Read("TWINCULL.LOG"));
  while (!log.empty() && log.back().empty()) log.pop_back();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Aborted.");
}

struct Stop {
  int signalNumber;
  const char* name;
};
constexpr Stop kStops[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

TEST(StopSignal, WithoutATerminalDuringTheSortTheRunEndsWithItsTotalsAndAborted) {
  for (Stop stop : kStops) {
    SCOPED_TRACE(stop.name);
    TempDir board;
    CopySampleBoard(board);
    GatedCommand sort(board);
    StartedProgram run(TWINCULL_BIN, {"-GO", std::string("-S") + GatedCommand::kScript},
                       SampleBoardEnvironment(board));
    pid_t sorting = sort.WaitForStart();
    ASSERT_NE(sorting, 0);
    run.Signal(stop.signalNumber);
    ProgramResult result = run.Finish();
    EXPECT_EQ(result.exitCode, 128 + stop.signalNumber) << result.output;
    std::vector<std::string> lines = Lines(result.output);
    ASSERT_GE(lines.size(), 6u) << result.output;
    const std::vector<std::string> end = {"Sorting list...",  "Total Directories: 6",
                                          "Total Files: 22",  "Duplicates Deleted: 0",
                                          "Space Saved: .0K", "Aborted..."};
    EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()), end) << result.output;
    ExpectRunEndedAsAborted(board);
    EXPECT_TRUE(
        board.Read("TWINCULL.RPT").ends_with("\r\nOutput aborted...\r\nEnd of report.\r\n"));
    EXPECT_TRUE(Ended(sorting));
  }
}

// A run on a terminal stopped where it waits: in the sort, in a view command, at the pair
// prompt, in the pause of the progress screen; and the options screen, where no run is.
class StopOnATerminal : public testing::Test {
 protected:
  void SetUp() override {
    CopySampleBoard(board);
    board.Write("TWINCULL.CFG",
                board.Read("TWINCULL.CFG") + "VIEW EXE " + GatedCommand::kScript + "\r\n");
    before = FilesButLogAndReport(board);
  }
  // Ctrl-C typed, or the signal sent.
  static void Send(PtyTerminal& terminal, int signalNumber) {
    if (signalNumber == SIGINT) {
      terminal.Send("\x03");
    } else {
      terminal.Signal(signalNumber);
    }
  }
  // The program ended by the signal, with the terminal as it was.
  static void ExpectEndedWithTheTerminalBack(PtyTerminal& terminal, int signalNumber) {
    EXPECT_EQ(terminal.Wait(), 128 + signalNumber);
    EXPECT_FALSE(terminal.AlternateScreen());
    EXPECT_TRUE(terminal.CursorVisible());
    EXPECT_EQ(terminal.MouseReports(), 0);
    EXPECT_TRUE(SameModes(terminal.Modes(), terminal.ModesAtStart()));
  }

  TempDir board;
  GatedCommand command{board};
  std::map<std::string, std::string> before;
};

TEST_F(StopOnATerminal, DuringTheSortCtrlCEndsTheCommandAndTheRun) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO", std::string("-S") + GatedCommand::kScript},
                       SampleBoardEnvironment(board));
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return command.Started() != 0 && FindRow(terminal, "Sorting list...") != 0;
  })) << terminal.Output();
  Send(terminal, SIGINT);
  ExpectEndedWithTheTerminalBack(terminal, SIGINT);
  ExpectRunEndedAsAborted(board);
  EXPECT_TRUE(Ended(command.Started()));
  EXPECT_EQ(FilesButLogAndReport(board), before);
}

TEST_F(StopOnATerminal, InThePauseOfTheProgressScreen) {
  PtyTerminal terminal(TWINCULL_BIN, {"-GO", std::string("-S") + GatedCommand::kScript},
                       SampleBoardEnvironment(board));
  ASSERT_TRUE(terminal.ReadUntil([&] { return command.Started() != 0; }));
  // SPACE waits in the terminal while the list is sorted; the scan takes it at its first line.
  terminal.Send(" ");
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Unread() > 0; }));
  command.Open();
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return terminal.Row(24).find("[PAUSED]") != std::string::npos;
  })) << terminal.Output();
  Send(terminal, SIGHUP);
  ExpectEndedWithTheTerminalBack(terminal, SIGHUP);
  ExpectRunEndedAsAborted(board);
  EXPECT_TRUE(board.Read("TWINCULL.RPT").ends_with("\r\nOutput aborted...\r\nEnd of report.\r\n"));
}

TEST_F(StopOnATerminal, AtThePairPromptAndInItsViewCommand) {
  for (bool viewing : {false, true}) {
    SCOPED_TRACE(viewing ? "in the view command" : "at the pair prompt");
    int signalNumber = viewing ? SIGTERM : SIGINT;
    OptionsSession session(SampleBoardEnvironment(board));
    ASSERT_TRUE(session.WaitForCursor(13, 16)) << session.terminal.Output();
    // Interactive, then START.
    session.Key("\x1b[A\r");
    ASSERT_TRUE(session.WaitForText(2, 2, "C:\\FILES\\UTILS\\ARJ250.EXE  Size: "))
        << session.terminal.Output();
    if (viewing) {
      session.Key("v");
      ASSERT_TRUE(session.terminal.ReadUntil([&] { return command.Started() != 0; }));
      EXPECT_TRUE(board.Exists("$VIEWIT.TMP"));
    }
    Send(session.terminal, signalNumber);
    ExpectEndedWithTheTerminalBack(session.terminal, signalNumber);
    ExpectRunEndedAsAborted(board);
    if (viewing) {
      EXPECT_TRUE(Ended(command.Started()));
    }
    EXPECT_EQ(FilesButLogAndReport(board), before);
  }
}

TEST_F(StopOnATerminal, OnTheOptionsScreenTheProgramEndsAtOnce) {
  for (Stop stop : kStops) {
    SCOPED_TRACE(stop.name);
    OptionsSession session(SampleBoardEnvironment(board));
    ASSERT_TRUE(session.WaitForCursor(13, 16)) << session.terminal.Output();
    Send(session.terminal, stop.signalNumber);
    ExpectEndedWithTheTerminalBack(session.terminal, stop.signalNumber);
    EXPECT_EQ(FilesButLogAndReport(board), before);
  }
}

// Two areas with two names in both, a holding area, and the log.
class StopDuringRemovals : public testing::Test {
 protected:
  struct Copy {
    const char* area;
    const char* name;
    const char* bytes;
  };
  static constexpr Copy kCopies[] = {{"ONE", "A.ZIP", "a"},       {"ONE", "FOO.ZIP", "foo 1"},
                                     {"ONE", "BAR.ZIP", "bar"},   {"TWO", "BAR.ZIP", "bar"},
                                     {"TWO", "FOO.ZIP", "foo 2"}, {"TWO", "B.ZIP", "b"}};
  // Each list's lines, an entry with its continuation lines in one.
  const std::map<std::string, std::vector<std::string>> kLists = {
      {"ONE", {"A.ZIP a\r\n", "FOO.ZIP foo\r\n | more\r\n", "BAR.ZIP bar\r\n"}},
      {"TWO", {"BAR.ZIP bar\r\n", "FOO.ZIP foo two\r\n", "B.ZIP b\r\n"}}};

  void ResetBoard() {
    for (const char* stale : {"ONE", "TWO", "HOLD", "T.LOG"}) fs::remove_all(board.path() / stale);
    for (const auto& entry : fs::directory_iterator(board.path())) {
      if (entry.path().filename().string().starts_with("$")) fs::remove(entry.path());
    }
    board.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\nLOGFILE T.LOG\r\nAREA ONE\r\nAREA TWO\r\n");
    for (const Copy& copy : kCopies)
      board.Write(std::string(copy.area) + "/" + copy.name, copy.bytes);
    for (const auto& [area, lines] : kLists) {
      std::string list;
      for (const std::string& line : lines) list += line;
      board.Write(area + "/FILES.BBS", list);
    }
    fs::create_directory(board.path() / "HOLD");
  }

  // The options screen: a removing unattended run to its end, then the way out; what the
  // program does with the keys once a signal has ended it does not matter.
  static int RemovingRun(const std::vector<std::string>& launcher) {
    OptionsSession session({"TWINCULL_QUIET=1"}, {}, launcher);
    if (session.WaitForCursor(13, 16)) {
      // Non-Interactive, Report Only off, START.
      session.Key("\t \x1b[D\x1b[B\x1b[B \x1b[D\x1b[A\r");
      if (session.WaitForRunEnd()) {
        session.Key(" ");
        if (session.WaitForCursor(58, 23)) return session.Leave();
      }
    }
    int exitCode = session.terminal.Wait();
    EXPECT_FALSE(session.terminal.AlternateScreen());
    EXPECT_TRUE(session.terminal.CursorVisible());
    EXPECT_TRUE(SameModes(session.terminal.Modes(), session.terminal.ModesAtStart()));
    return exitCode;
  }

  // Every copy is whole in its area with its entry, or held with its entry gone and its
  // record in NUKED; a name keeps a copy in some area; no scratch file, no lock. Answers the
  // copies held.
  std::set<std::string> CheckBoard(const std::string& where) {
    std::set<std::string> held;
    std::string nuked = board.Exists("HOLD/NUKED") ? board.Read("HOLD/NUKED") : "";
    std::map<std::string, int> copiesLeft;
    for (const Copy& copy : kCopies) {
      std::string path = std::string(copy.area) + "/" + copy.name;
      if (board.Exists(path)) {
        EXPECT_EQ(board.Read(path), copy.bytes) << where << ": " << path;
        ++copiesLeft[copy.name];
        continue;
      }
      held.insert(path);
      std::string heldCopy = std::string("HOLD/") + copy.name;
      EXPECT_TRUE(board.Exists(heldCopy) && board.Read(heldCopy) == copy.bytes)
          << where << ": " << path << " lost";
      EXPECT_NE(nuked.find(std::string(copy.area) + "\\" + copy.name + "\r\n"), std::string::npos)
          << where << ": " << path << " held without its record";
    }
    for (const Copy& copy : kCopies)
      EXPECT_GT(copiesLeft[copy.name], 0) << where << ": " << copy.name;
    // Each list as it was, less the entries of the copies that went.
    for (const auto& [area, lines] : kLists) {
      std::string expected;
      for (const std::string& line : lines) {
        std::string name = line.substr(0, line.find(' '));
        if (!held.contains(area + "/" + name)) expected += line;
      }
      EXPECT_EQ(board.Read(area + "/FILES.BBS"), expected) << where << ": " << area;
    }
    for (const char* folder : {".", "ONE", "TWO", "HOLD"}) {
      for (const auto& entry : fs::directory_iterator(board.path() / folder)) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("$")) << where << ": " << folder << "/" << name << " left";
      }
    }
    return held;
  }

  TempDir board;
};

// A stop signal at each call of the removals' own steps (and of the run's start and end): the
// step under way is finished, never half done, and the run ends there.
TEST_F(StopDuringRemovals, AStopSignalAtEveryStepOfARemovingRun) {
  std::string strace = ToolPath("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  ResetBoard();
  // Counted in a run without a signal, which removes one copy of each name.
  const std::vector<std::string> syscalls = {"fsync", "fchmod", "rename", "renameat2", "unlink"};
  std::string traced;
  for (const std::string& call : syscalls) traced += (traced.empty() ? "" : ",") + call;
  if (RemovingRun({strace, "-o", "TRACE", "-e", "trace=" + traced}) != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  std::string trace = board.Read("TRACE");
  fs::remove(board.path() / "TRACE");
  EXPECT_EQ(CheckBoard("without a signal").size(), 2u);
  constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  int injected = 0;
  for (const std::string& call : syscalls) {
    int calls = 0;
    for (size_t at = trace.find(call + "("); at != std::string::npos;
         at = trace.find(call + "(", at + 1)) {
      if (at == 0 || trace[at - 1] == '\n') ++calls;
    }
    for (int n = 1; n <= calls; ++n, ++injected) {
      ResetBoard();
      int signalNumber = kSignals[injected % 3];
      std::string inject = "inject=" + call + ":signal=" + StopSignalName(signalNumber) +
                           ":when=" + std::to_string(n);
      int exitCode = RemovingRun({strace, "-o", "/dev/null", "-e", inject});
      EXPECT_EQ(exitCode, 128 + signalNumber) << inject;
      CheckBoard(inject);
    }
  }
  std::printf("%d stop signals injected\n", injected);
}

}  // namespace
