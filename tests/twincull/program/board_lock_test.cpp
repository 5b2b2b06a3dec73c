// One run at a time in a working directory: a run and a restore hold $TWINCULL.LCK, a second
// one names the process that holds it and ends with exit code 32 having changed nothing, and
// the options screen holds no lock while it waits.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/options_session.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kAnotherRun = 32;
const std::string kHoldingArea = "TEMPAREA C:\\HOLD\r\n";

std::string LastLine(const std::string& output) {
  std::vector<std::string> lines = Lines(output);
  return lines.empty() ? "" : lines.back();
}

// A sample board with a holding area and one held record, whose working directory is the test's.
class BoardLock : public testing::Test {
 protected:
  void SetUp() override {
    CopySampleBoard(board);
    board.Write("TWINCULL.CFG", board.Read("TWINCULL.CFG") + kHoldingArea);
    board.Write("HOLD/FOO.ZIP", "held bytes");
    board.Write("HOLD/NUKED", "C:\\FILES\\UTILS\\FOO.ZIP\r\nFOO.ZIP      held\r\n");
  }
  ProgramResult Twincull() {
    return RunProgram(TWINCULL_BIN, {"-GO"}, SampleBoardEnvironment(board));
  }
  ProgramResult Unnuke(const std::vector<std::string>& arguments) {
    return RunProgram(UNNUKE_BIN, arguments, SampleBoardEnvironment(board));
  }
  // A second program finds the lock held by process `holder` and changes nothing.
  void ExpectRefused(const std::string& holder) {
    auto before = BoardFiles(board);
    for (ProgramResult result : {Twincull(), Unnuke({"*.*"}), Unnuke({"-R", "*.*"})}) {
      EXPECT_EQ(result.exitCode, kAnotherRun) << result.output;
      EXPECT_EQ(LastLine(result.output), "Another run is at work here: process " + holder +
                                             " holds $TWINCULL.LCK. Nothing was changed.");
      EXPECT_EQ(BoardFiles(board), before);
    }
    // A listing changes nothing and needs no lock.
    ProgramResult listing = Unnuke({});
    EXPECT_EQ(listing.exitCode, 0) << listing.output;
    EXPECT_EQ(LastLine(listing.output), "1 record, 1 held.");
  }

  TempDir board;
};

TEST_F(BoardLock, ASecondRunOrRestoreNamesTheHolderAndChangesNothing) {
  // Held by this process, as flock has it, with an id of its own choosing written in.
  int fd = open((board.path() / "$TWINCULL.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(write(fd, "4242\r\n", 6), 6);
  ExpectRefused("4242");
  close(fd);
  // A lock file whose holder has ended locks nobody out; a run leaves none behind.
  ProgramResult run = Twincull();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(board.Exists("$TWINCULL.LCK"));
  ProgramResult restore = Unnuke({"*.*"});
  EXPECT_EQ(restore.exitCode, 0) << restore.output;
  EXPECT_EQ(LastLine(restore.output), "1 restored, 0 skipped.");
  EXPECT_FALSE(board.Exists("$TWINCULL.LCK"));
}

TEST_F(BoardLock, ARunHoldsItFromStartToEndAndTheOptionsScreenNot) {
  OptionsSession session(SampleBoardEnvironment(board));
  ASSERT_TRUE(session.WaitForCursor(13, 16)) << session.terminal.Output();
  // Waiting on the options screen: others may run.
  ProgramResult between = Twincull();
  EXPECT_EQ(between.exitCode, 0) << between.output;
  // An interactive run from START, waiting at its first pair.
  session.Key("\x1b[A\r");
  ASSERT_TRUE(session.WaitForText(2, 2, "C:\\FILES\\UTILS\\ARJ250.EXE  Size: "))
      << session.terminal.Output();
  ExpectRefused(std::to_string(session.terminal.Pid()));
  // Aborted, the run gives the lock up and the options screen comes back.
  session.Key("\x1b");
  ASSERT_TRUE(session.WaitForText(24, 11, "║ Exit: Are you SURE (Y/N) ║"));
  session.Key("y");
  ASSERT_TRUE(session.WaitForCursor(58, 23)) << session.terminal.Output();
  EXPECT_FALSE(board.Exists("$TWINCULL.LCK"));
  ProgramResult after = Unnuke({"*.*"});
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(session.Leave(), 0);
}

}  // namespace
