#include "twincull/filelist/sort_list.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/command.h"
#include "platform/internal/signals.h"
#include "platform/stop_signals.h"
#include "tests/support/fault_hook.h"
#include "tests/support/scoped_threads.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/run_files.h"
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
  // The names in the working directory.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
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
  struct Case {
    const char* program;
    const char* tail;
    const char* sorted;
  };
  const Case cases[] = {
      {"./KSORT.EXE", "./KSORT.EXE <'$FILES.TMP' >'$SORTED.TMP'", "A AB\r\nB AA\r\n"},
      // With a switch the system sort serves it, as the program sorts only in plain byte order.
      {"SORT /+3", "LC_ALL=C sort -S 1M -t '\t' -k1.3 <'$FILES.TMP' >'$SORTED.TMP'",
       "B AA\r\nA AB\r\n"},
  };
  for (const Case& c : cases) {
    dir_.Write("$FILES.TMP", "B AA\r\nA AB\r\n");
    RunOptions.SortProgram = c.program;
    SortFileList();
    EXPECT_EQ(dir_.Read("tail.txt"), c.tail) << c.program;
    EXPECT_EQ(dir_.Read("$FILES.TMP"), c.sorted) << c.program;
  }
}

TEST_F(SortFileListTest, PlainSortIsDoneWithoutTheInterpreter) {
  dir_.Write("rec.sh", "#!/bin/sh\nprintf '%s' \"$2\" > tail.txt\nexec /bin/sh -c \"$2\"\n");
  chmod((dir_.path() / "rec.sh").c_str(), 0755);
  setenv("COMSPEC", (dir_.path() / "rec.sh").c_str(), 1);
  for (const char* program : {"SORT", "sort.exe", " Sort.Exe "}) {
    dir_.Write("$FILES.TMP", "B AA\r\nA AB\r\n");
    RunOptions.SortProgram = program;
    SortFileList();
    EXPECT_EQ(dir_.Read("$FILES.TMP"), "A AB\r\nB AA\r\n") << program;
    EXPECT_FALSE(dir_.Exists("tail.txt")) << program;
  }
}

// Lines of a few bytes that sort near each other (NUL, CR, space, bytes over 127, shared
// starts, lines that are the start of others, the same line many times), with and without a
// last LF.
std::string RandomList(std::mt19937& random) {
  static const std::string kBytes = {'\0', '\r', ' ', '.', 'A', 'B', 'Z', '\x80', '\xff'};
  static const char* kStarts[] = {"", "A", "AB", "ABA", "FILE0001.ZIP A", "\xff\xff"};
  std::string list;
  int lines = std::uniform_int_distribution<int>(0, 120)(random);
  for (int i = 0; i < lines; ++i) {
    std::string line = kStarts[random() % std::size(kStarts)];
    int more = std::uniform_int_distribution<int>(0, random() % 4 == 0 ? 30 : 4)(random);
    for (int j = 0; j < more; ++j) line += kBytes[random() % kBytes.size()];
    list += line + "\n";
  }
  if (!list.empty() && random() % 3 == 0) list.pop_back();
  return list;
}

// Byte order as the system's sort gives it: lines compared as unsigned bytes, the shorter of
// two that agree first, a missing last LF supplied.
std::string ByteOrder(const std::string& list) {
  std::vector<std::vector<unsigned char>> lines;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    lines.emplace_back(list.begin() + start, list.begin() + end);
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  for (const auto& line : lines) sorted += std::string(line.begin(), line.end()) + "\n";
  return sorted;
}

TEST_F(SortFileListTest, ByteOrderInPartsOfAnySizeAndOnAnyNumberOfThreads) {
  std::mt19937 random(27);
  ScopedThreads threads(nullptr);
  for (int round = 0; round < 30; ++round) {
    std::string list = RandomList(random);
    std::string expected = ByteOrder(list);
    for (const char* count : {"1", "3"}) {
      threads.Set(count);
      for (size_t partBytes : {1, 64, 1 << 20}) {
        dir_.Write("$FILES.TMP", list);
        SortFileList(partBytes);
        ASSERT_EQ(dir_.Read("$FILES.TMP"), expected)
            << "round " << round << ", threads " << count << ", parts of " << partBytes;
        // The scratch parts are gone once the list is sorted.
        EXPECT_EQ(Names(), std::vector<std::string>{"$FILES.TMP"});
      }
    }
  }
}

// Lists far larger than a part, shaped to mislead a split by samples: one line over and over
// among a few others, lines that share long starts or differ only after NUL bytes, and a list
// in reverse order; and a list read in many blocks, with lines longer than a block.
TEST_F(SortFileListTest, ByteOrderForListsThatSamplesSplitBadly) {
  std::vector<std::string> lists(5);
  for (int i = 0; i < 3000; ++i) {
    lists[0] += i % 50 == 0 ? "B" + std::to_string(i) + " AA\n" : "SAME.ZIP AA\n";
    lists[1] += "FILE0001.ZIP A" + std::string(static_cast<size_t>(i % 40), 'Z') + "\n";
    lists[2] += std::string("AB\0", 2 + i % 2) + std::string(static_cast<size_t>(i % 7), '\0') +
                "\n";
  }
  for (int i = 3000; i > 0; --i) lists[3] += "N" + std::to_string(i % 977) + ".ZIP AA\r\n";
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    size_t length = i % 5000 == 7 ? 100000 : random() % 30;
    std::string line(length, 'A');
    for (char& c : line) c = static_cast<char>('A' + random() % 4);
    lists[4] += line + "\n";
  }
  lists[4].pop_back();
  ScopedThreads threads(nullptr);
  for (const std::string& list : lists) {
    for (size_t partBytes : {1, 100, 4096, 100000}) {
      // A part per line of the large list would only take long.
      if (list.size() > 100000 && partBytes < 4096) continue;
      threads.Set(partBytes == 4096 ? "1" : "3");
      dir_.Write("$FILES.TMP", list);
      SortFileList(partBytes);
      ASSERT_EQ(dir_.Read("$FILES.TMP"), ByteOrder(list))
          << list.substr(0, 20) << ", parts of " << partBytes;
      EXPECT_EQ(Names(), std::vector<std::string>{"$FILES.TMP"});
    }
  }
}

TEST_F(SortFileListTest, AStopBetweenPartsLeavesNoScratchPart) {
  std::string list;
  for (char first = 'A'; first <= 'Z'; ++first) list += std::string(1, first) + ".ZIP AA\r\n";
  dir_.Write("$FILES.TMP", list);
  EXPECT_EXIT(
      {
        platform::CatchSignals(nullptr);
        platform::HoldStopSignals(RemoveRunFiles);
        int opens = 0;
        // The stop comes while the list is being dealt to its parts.
        ScopedFaultHook stop([&](std::string_view op) {
          if (op == "open" && ++opens == 8) raise(SIGTERM);
          return 0;
        });
        SortFileList(16);
      },
      testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(Names(), std::vector<std::string>{});
}

// A run killed outright during its sort leaves scratch parts; the next run's start takes them
// away, and nothing else of the working directory.
TEST_F(SortFileListTest, PartsLeftByAKilledRunGoAtTheNextStart) {
  const char* left[] = {"$S00002A.TMP", "$S0A41.TMP"};
  const char* kept[] = {"$S00002G.TMP", "$SNOTES.TMP", "$S1.TMP", "$S0000001.TMP", "S000001.TMP"};
  for (const char* name : left) dir_.Write(name, "A AA\n");
  for (const char* name : kept) dir_.Write(name, "mine\n");
  PrepareRunFiles();
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back("$FILES.TMP");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

TEST_F(SortFileListTest, MissingSortProgramStopsWithNoSortedFile) {
  dir_.Write("$FILES.TMP", "A AA\r\n");
  RunOptions.SortProgram = "NOSUCHSORT.EXE";
  EXPECT_EXIT(SortFileList(), testing::ExitedWithCode(2), "");
  EXPECT_FALSE(dir_.Exists("$SORTED.TMP"));
}

}  // namespace
