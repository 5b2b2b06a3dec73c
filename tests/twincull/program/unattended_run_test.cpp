/*
 * Runs the built program as a separate process against scratch boards of areas and FILES.BBS
 * lists, with no terminal attached. It checks what the program prints, the report and log it
 * writes, and that it leaves none of its temporary files behind. Each test builds its own TempDir
 * and, except the help test, starts the program with TWINCULL_QUIET set. RunProgram collects the
 * exit code and output, while RunIntoAClosedPipe forks by hand so standard output can be a pipe
 * whose read end is already closed.
 */
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(UnattendedRun, WithoutATerminalEndsByItselfWithACompleteReport) {
  TempDir board;
  board.Write("TWINCULL.CFG",
              "LOGFILE T.LOG\r\nCHECKSIZE\r\nKEEPOLDEST\r\nAREA A1\r\nAREA A2\r\nAREA A3\r\n");
  board.Write("A1/FILES.BBS", "FOO.ZIP new in one\r\nONLY.ZIP\r\n");
  board.Write("A2/FILES.BBS", "FOO.ZIP old in two\r\n");
  board.Write("A3/FILES.BBS", "FOO.ZIP another size\r\n");
  for (const char* file : {"A1/FOO.ZIP", "A2/FOO.ZIP", "A1/ONLY.ZIP"})
    board.Write(file, std::string(2500, 'f'));
  // Five bytes against 2500: under CHECKSIZE this copy differs in size from the others, so it is
  // never paired in the report.
  board.Write("A3/FOO.ZIP", "short");
  // Chronologically, not as MM-DD-YYYY text: the copy of 1995 is the older one, kept.
  SetFileDate(board.path() / "A1/FOO.ZIP", 1996, 1, 1);
  SetFileDate(board.path() / "A2/FOO.ZIP", 1995, 12, 31);

  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Output to a pipe carries no escape byte, so no terminal control sequences are sent.
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  for (const char* line :
       {"\nREPORT ONLY MODE: No files are being removed... See TWINCULL.RPT...\n",
        "\nChecking for Dupes...\n", "\nRemoving: A1\\FOO.ZIP\n"}) {
    EXPECT_NE(result.output.find(line), std::string::npos) << line << result.output;
  }
  // Nothing waits for a key, so nothing asks for one.
  EXPECT_TRUE(result.output.ends_with("\nDone.\n")) << result.output;
  EXPECT_EQ(result.output.find("Press SPACE"), std::string::npos);

  std::string report = board.Read("TWINCULL.RPT");
  EXPECT_TRUE(report.starts_with(std::string(14, ' ') + "Start Twincull Duplicate File Report "))
      << report;
  EXPECT_TRUE(
      report.ends_with("\r\n\r\nDUPLICATE FILE SEARCH CRITERIA: CheckSize.\r\n"
                       "DELETE SELECT PREFERENCE: Keep Oldest File.\r\n\r\n"
                       "A1\\FOO.ZIP(2500,01-01-1996) dupe of A2\\FOO.ZIP(2500,12-31-1995)\r\n\r\n"
                       "End of report.\r\n"))
      << report;
  // A report-only run leaves the board as it was, and none of its own files.
  EXPECT_EQ(board.Read("A1/FOO.ZIP"), std::string(2500, 'f'));
  // The output still says "Removing", yet in report-only mode the file and its list stay
  // untouched.
  EXPECT_EQ(board.Read("A1/FILES.BBS"), "FOO.ZIP new in one\r\nONLY.ZIP\r\n");
  for (const char* own : {"$FILES.TMP", "$AREA.TMP", "$ALT_DSC.TMP", "$SORTED.TMP"}) {
    EXPECT_FALSE(board.Exists(own)) << own;
  }
  EXPECT_NE(board.Read("T.LOG").find("\r\nDone.\r\n"), std::string::npos);
}

TEST(UnattendedRun, EveryAreaIsALineAndTheRunEndsWithItsTotals) {
  TempDir board;
  board.Write("TWINCULL.CFG", "AREA A1\r\nAREA NOLIST\r\nAREA A2\r\n");
  board.Write("A1/FILES.BBS", "FOO.ZIP\r\nA.ZIP\r\n");
  board.Write("A2/FILES.BBS", "FOO.ZIP\r\n");
  // NOLIST has a folder but no FILES.BBS, so opening its list fails and the run still ends with
  // status 0.
  board.Write("NOLIST/README", "");
  board.Write("A1/FOO.ZIP", std::string(2500, 'f'));
  board.Write("A2/FOO.ZIP", std::string(2500, 'f'));
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<std::string> lines = Lines(result.output);
  ASSERT_GE(lines.size(), 3u);
  // The remaining lines run from reading the areas through to the totals.
  lines.erase(lines.begin(), lines.begin() + 3);  // the banner
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Reading file areas...",
                       "A1",
                       "NOLIST",
                       // As a plain line a long message stays one line.
                       "Unable to open NOLIST\\FILES.BBS (DOS error 2: No such file or directory)",
                       "A2",
                       "1 of 3 areas could not be read",
                       "Sorting list...",
                       "REPORT ONLY MODE: No files are being removed... See TWINCULL.RPT...",
                       "Checking for Dupes...",
                       "Removing: A2\\FOO.ZIP",
                       "Total Directories: 3",
                       "Total Files: 3",
                       "Duplicates Deleted: 1",
                       "Space Saved: 2.5K",
                       "Done.",
                   }))
      << result.output;
}

TEST(UnattendedRun, HelpThroughAPipeHasNoBorderAboveTheBox) {
  ProgramResult result = RunProgram(TWINCULL_BIN, {"?"});
  EXPECT_EQ(result.exitCode, 0);
  // Twenty-one lines run from the box's top corner to its bottom edge, with a divider on the third
  // line.
  std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 21u) << result.output;
  EXPECT_TRUE(lines[0].starts_with("┌"));
  EXPECT_TRUE(lines[2].starts_with("├─")) << lines[2];
  EXPECT_TRUE(lines[20].starts_with("└─"));
}

// Runs the program with its standard output a pipe that nobody reads any more.
int RunIntoAClosedPipe(const std::vector<std::string>& arguments) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  // The read end is closed before the fork, so neither process can read and every write to the
  // pipe fails.
  close(ends[0]);
  pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    // Standard input reads /dev/null, so any read of a key gets end of input instead of blocking.
    freopen("/dev/null", "r", stdin);
    setenv("TWINCULL_QUIET", "1", 1);
    std::vector<char*> argv{const_cast<char*>(TWINCULL_BIN)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(TWINCULL_BIN, argv.data());
    // Reached only if execv fails, and it leaves without running the parent's test code in the
    // child.
    _exit(127);
  }
  // The parent drops its write end, so the child holds the only one.
  close(ends[1]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal is mapped to 128 plus the signal number, as shells do, so a death
  // by SIGPIPE (141) cannot pass for a normal exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(UnattendedRun, AClosedOutputEndsTheLinesButNotTheRun) {
  // Enough areas that the lines fill the output buffer while the list is built.
  TempDir board;
  std::string config = "LOGFILE T.LOG\r\n";
  // At 300 areas, each area name printed while the list is built soon fills the pipe's buffer.
  for (int area = 1; area <= 300; ++area) {
    std::string name = "AREA_WITH_A_RATHER_LONG_NAME_" + std::to_string(area);
    config += "AREA " + name + "\r\n";
    board.Write(name + "/FILES.BBS", "FOO.ZIP\r\n");
    board.Write(name + "/FOO.ZIP", "foo");
  }
  board.Write("TWINCULL.CFG", config);
  // Once writes fail the program exits with 101, yet the report, log and cleanup below still
  // complete.
  EXPECT_EQ(RunIntoAClosedPipe({"-GO"}), 101);
  EXPECT_TRUE(board.Read("TWINCULL.RPT").ends_with("\r\nEnd of report.\r\n"));
  EXPECT_NE(board.Read("T.LOG").find("\r\nDone.\r\n"), std::string::npos);
  for (const char* own : {"$FILES.TMP", "$AREA.TMP", "$ALT_DSC.TMP", "$SORTED.TMP"}) {
    EXPECT_FALSE(board.Exists(own)) << own;
  }
}

TEST(UnattendedRun, AnAreaFileThatIsADeviceStopsTheRunInsteadOfReadingForever) {
  TempDir board;
  // /dev/zero never reaches end of file, so the list must be refused when it is opened instead of
  // being read.
  board.Write("TWINCULL.CFG", "AREAFILE /dev/zero\r\n");
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  // A device named as the area file is rejected as not a regular file, and the run stops with
  // status 5.
  EXPECT_EQ(result.exitCode, 5) << result.output;
  EXPECT_NE(result.output.find("(not a regular file) on open"), std::string::npos) << result.output;
}

}  // namespace
