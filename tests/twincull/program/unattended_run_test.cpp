#include <time.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <string>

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
  board.Write("A3/FOO.ZIP", "short");
  // Chronologically, not as MM-DD-YYYY text: the copy of 1995 is the older one, kept.
  SetFileDate(board.path() / "A1/FOO.ZIP", 1996, 1, 1);
  SetFileDate(board.path() / "A2/FOO.ZIP", 1995, 12, 31);

  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  for (const char* line :
       {"\nREPORT ONLY MODE: No files are being removed... See TWINCULL.RPT...\n",
        "\nChecking for Dupes...\n", "\nRemoving: A1\\FOO.ZIP\n"}) {
    EXPECT_NE(result.output.find(line), std::string::npos) << line << result.output;
  }
  EXPECT_TRUE(result.output.ends_with("\nDone.   Press SPACE to continue...\n")) << result.output;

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
  EXPECT_EQ(board.Read("A1/FILES.BBS"), "FOO.ZIP new in one\r\nONLY.ZIP\r\n");
  for (const char* own : {"$FILES.TMP", "$AREA.TMP", "$ALT_DSC.TMP", "$SORTED.TMP"}) {
    EXPECT_FALSE(board.Exists(own)) << own;
  }
  EXPECT_NE(board.Read("T.LOG").find("\r\nDone.\r\n"), std::string::npos);
}

TEST(UnattendedRun, AnAreaFileThatIsADeviceStopsTheRunInsteadOfReadingForever) {
  TempDir board;
  board.Write("TWINCULL.CFG", "AREAFILE /dev/zero\r\n");
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, {"TWINCULL_QUIET=1"});
  EXPECT_EQ(result.exitCode, 5) << result.output;
  EXPECT_NE(result.output.find("(not a regular file) on open"), std::string::npos) << result.output;
}

}  // namespace
