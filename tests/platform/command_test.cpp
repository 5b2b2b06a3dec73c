#include "platform/command.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(RunCommandTail, WaitsForItsChildWhateverTheParentLeftIgnored) {
  unsetenv("COMSPEC");
  // A service manager may start the program with SIGCHLD ignored: the child is then reaped by
  // the system, and a wait that does not see to it never ends.
  EXPECT_EXIT(
      {
        alarm(60);
        signal(SIGCHLD, SIG_IGN);
        platform::CommandResult result = platform::RunCommandTail("/c exit 3");
        std::exit(result.status);
      },
      testing::ExitedWithCode(3), "");
}

TEST(RunCommandTail, WhatTheCommandWritesIsCaughtAndItsLastLinesKept) {
  unsetenv("COMSPEC");
  platform::HeadlessConsole console;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  platform::CommandResult result = platform::RunCommandTail(
      "/c echo out; for n in $(seq 12); do echo \"line $n\" >&2; done; printf 'caf\\303\\251'");
  std::string leaked =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(leaked, "");
  std::vector<std::string> expected;
  for (int n = 4; n <= 12; ++n) expected.push_back("line " + std::to_string(n));
  expected.push_back("caf\x82");  // é in code page 437
  EXPECT_EQ(result.lastLines, expected);
  // A command that did its work leaves nothing on the terminal.
  EXPECT_TRUE(console.PlainLines().empty());
}

TEST(RunCommandTail, AFailedCommandIsHeardOfOnceTheScreenIsGivenBack) {
  unsetenv("COMSPEC");
  platform::HeadlessConsole console;
  platform::EnterFullScreen();
  platform::CommandResult result = platform::RunCommandTail("/c echo cannot sort >&2; exit 2");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.lastLines, std::vector<std::string>{"cannot sort"});
  EXPECT_TRUE(console.PlainLines().empty());
  platform::LeaveFullScreen();
  platform::ConsoleWriteLine("the program's own last word");
  EXPECT_EQ(console.PlainLines(),
            (std::vector<std::string>{"cannot sort", "the program's own last word"}));
  // An interpreter that cannot start says so in the same place.
  setenv("COMSPEC", "/no/such/shell", 1);
  result = platform::RunCommandTail("/c sort");
  unsetenv("COMSPEC");
  EXPECT_EQ(result.status, 127);
  EXPECT_EQ(result.lastLines,
            std::vector<std::string>{"/no/such/shell: No such file or directory"});
}

TEST(RunCommandTailInto, ItsListingThenItsComplaintsGoIntoTheFileAndNothingToTheScreen) {
  unsetenv("COMSPEC");
  TempDir dir;
  dir.Write("OUT.TMP", "what an earlier command left, longer than what comes now\n");
  platform::HeadlessConsole console;
  platform::EnterFullScreen();
  EXPECT_EQ(platform::RunCommandTailInto("/c echo complaint >&2; echo listing; exit 3", "out.tmp"),
            3);
  EXPECT_EQ(dir.Read("OUT.TMP"), "listing\ncomplaint\n");
  platform::LeaveFullScreen();
  EXPECT_TRUE(console.PlainLines().empty());
  // An interpreter that cannot start says so in the file.
  setenv("COMSPEC", "/no/such/shell", 1);
  EXPECT_EQ(platform::RunCommandTailInto("/c cat", "OUT.TMP"), 127);
  unsetenv("COMSPEC");
  EXPECT_EQ(dir.Read("OUT.TMP"), "/no/such/shell: No such file or directory\n");
  // Keys typed meanwhile stay with the program: the command reads nothing.
  int keyboard = dup(STDIN_FILENO);
  int typed[2];
  ASSERT_EQ(pipe(typed), 0);
  ASSERT_EQ(write(typed[1], "y\n", 2), 2);
  dup2(typed[0], STDIN_FILENO);
  platform::RunCommandTailInto("/c read answer; echo \"[$answer]\"", "OUT.TMP");
  dup2(keyboard, STDIN_FILENO);
  for (int fd : {keyboard, typed[0], typed[1]}) close(fd);
  EXPECT_EQ(dir.Read("OUT.TMP"), "[]\n");
  EXPECT_EQ(platform::RunCommandTailInto("/c echo lost", "NO\\SUCH\\DIR\\OUT.TMP"), -1);
}

TEST(ShellWordForFile, TheHostPathQuotedOrNothingForAMissingFile) {
  TempDir dir;
  dir.Write("Sub/it's here.txt", "");
  EXPECT_EQ(platform::ShellWordForFile("SUB\\IT'S HERE.TXT"), "'Sub/it'\\''s here.txt'");
  EXPECT_EQ(platform::ShellWordForFile("SUB\\GONE.TXT"), "");
}

}  // namespace
