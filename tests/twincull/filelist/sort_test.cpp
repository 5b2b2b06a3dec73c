#include "twincull/filelist/sort_list.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/command.h"
#include "tests/support/temp_dir.h"
#include "twincull/run/run_options.h"

namespace {

TEST(HostCommandText, ServesSortExeWithTheSystemSort) {
  const std::pair<const char*, const char*> cases[] = {
      {"SORT.EXE <a >b", "LC_ALL=C sort -S 1M <a >b"},
      {"sort /R <a >b", "LC_ALL=C sort -S 1M -r <a >b"},
      {"Sort.Exe /+3 /r", "LC_ALL=C sort -S 1M -t '\t' -k1.3 -r"},
      {"SORT /X <a", "LC_ALL=C sort -S 1M /X <a"},
      {"KSORT.EXE <a >b", "KSORT.EXE <a >b"},
      {"C:\\DOS\\SORT.EXE <a", "C:\\DOS\\SORT.EXE <a"},
  };
  for (const auto& [dos, host] : cases) EXPECT_EQ(platform::HostCommandText(dos), host) << dos;
  EXPECT_EQ(platform::QuoteForShell("$F'x"), "'$F'\\''x'");
}

class SortFileListTest : public testing::Test {
 protected:
  void SetUp() override { TearDown(); }
  void TearDown() override {
    for (const char* variable : {"COMSPEC", "FILES", "SORTED"}) unsetenv(variable);
  }
  TempDir dir_;
};

TEST_F(SortFileListTest, SortsInByteOrderSoOneNameStandsTogether) {
  dir_.Write("$FILES.TMP", "A AA\r\nA.ZIP AB\r\nA AC\r\n");
  SortFileList();
  EXPECT_EQ(dir_.Read("$FILES.TMP"), "A AA\r\nA AC\r\nA.ZIP AB\r\n");
  EXPECT_FALSE(dir_.Exists("$SORTED.TMP"));
}

TEST_F(SortFileListTest, EmptyListStaysEmpty) {
  dir_.Write("$FILES.TMP", "");
  SortFileList();
  EXPECT_EQ(dir_.Read("$FILES.TMP"), "");
}

TEST_F(SortFileListTest, CommandKeepsItsFormAndNamesCannotChangeIt) {
  // A recording interpreter shows the text it was given, then runs it.
  dir_.Write("rec.sh", "#!/bin/sh\nprintf '%s' \"$2\" > tail.txt\nexec /bin/sh -c \"$2\"\n");
  chmod((dir_.path() / "rec.sh").c_str(), 0755);
  setenv("COMSPEC", (dir_.path() / "rec.sh").c_str(), 1);
  dir_.Write("KSORT.EXE", "#!/bin/sh\nLC_ALL=C sort\n");
  chmod((dir_.path() / "KSORT.EXE").c_str(), 0755);
  // Read as shell words, "$FILES.TMP" would be trap.TMP; "$SORTED.TMP" stays itself, so that
  // the sorted list is still found.
  setenv("FILES", "trap", 1);
  setenv("SORTED", "$SORTED", 1);
  dir_.Write("trap.TMP", "Z TRAP\r\n");
  const std::pair<const char*, const char*> programs[] = {
      {"./KSORT.EXE", "./KSORT.EXE <'$FILES.TMP' >'$SORTED.TMP'"},
      {"SORT", "LC_ALL=C sort -S 1M <'$FILES.TMP' >'$SORTED.TMP'"},
  };
  for (const auto& [program, tail] : programs) {
    dir_.Write("$FILES.TMP", "B AA\r\nA AB\r\n");
    RunOptions.SortProgram = program;
    SortFileList();
    EXPECT_EQ(dir_.Read("tail.txt"), tail) << program;
    EXPECT_EQ(dir_.Read("$FILES.TMP"), "A AB\r\nB AA\r\n") << program;
  }
}

TEST_F(SortFileListTest, MissingSortProgramStopsWithNoSortedFile) {
  dir_.Write("$FILES.TMP", "A AA\r\n");
  RunOptions.SortProgram = "NOSUCHSORT.EXE";
  EXPECT_EXIT(SortFileList(), testing::ExitedWithCode(2), "");
  EXPECT_FALSE(dir_.Exists("$SORTED.TMP"));
}

}  // namespace
