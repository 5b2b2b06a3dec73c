// Lists taken apart ahead by workers give the names, and the reads among them, that reading the
// list's file in place gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text_file.h"
#include "tests/support/board.h"
#include "tests/support/fault_hook.h"
#include "tests/support/fault_runs.h"
#include "tests/support/fresh_state.h"
#include "tests/support/scoped_threads.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/list_observer.h"
#include "twincull/filelist/listed_names.h"
#include "twincull/filelist/lists_ahead.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

// The cases are sized from this count, so that lines end before, exactly at, or across a read's
// boundary.
constexpr size_t kRead = 65536;

// Each name with the reads of the list made before it, then the reads in all.
using Names = std::pair<std::vector<std::pair<std::string, size_t>>, size_t>;

// `count` entry lines of `width` bytes each, their line ends `ending`.
std::string Lines(size_t count, size_t width, const std::string& ending) {
  // Each line is padded with dots to the given width. For example, width 40 with CR LF gives
  // F0.ZIP (6 bytes), 32 dots and 2 ending bytes. The width must exceed the name plus its ending.
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    std::string name = "F" + std::to_string(i) + ".ZIP";
    text += name + std::string(width - name.size() - ending.size(), '.') + ending;
  }
  return text;
}

// A text of `size` bytes whose last line, an entry, ends with `ending` at its end.
std::string EndingAt(size_t size, const std::string& ending) {
  std::string head = "FIRST.ZIP\r\n";
  std::string tail = "LAST.ZIP" + ending;
  // The filler line starts with spaces, so it is a continuation and gives no name. For size 65536
  // and ending CR, the pieces are the 11-byte head, 65514 spaces, CR LF and the 9-byte tail.
  return head + std::string(size - head.size() - tail.size() - 2, ' ') + "\r\n" + tail;
}

// The hook returns 0, so every operation goes ahead while each read is counted. Every name is
// stored with the number of reads done before it came out.
Names ReadFromFile(const TempDir& dir, const std::string& bytes) {
  dir.Write("L.BBS", bytes);
  size_t reads = 0;
  ScopedFaultHook hook([&](std::string_view op) {
    if (op == "read") ++reads;
    return 0;
  });
  Names names;
  TextReader file;
  // Open must return 0 here, or the names compared would come from a list that was never read.
  EXPECT_EQ(file.Open("L.BBS"), 0);
  ListedNames listed(file);
  std::string name;
  while (listed.Next(name)) names.first.emplace_back(name, reads);
  names.second = reads;
  file.Close();
  return names;
}

Names TakenApart(const std::string& bytes) {
  // The capacity is the text's size, so the whole text fits and Complete must hold after
  // TakeApart.
  ListedAhead ahead(bytes.size());
  ahead.TakeApart(bytes);
  EXPECT_TRUE(ahead.Complete());
  Names names;
  std::string name;
  size_t readsBefore = 0;
  while (ahead.Next(name, readsBefore)) names.first.emplace_back(name, readsBefore);
  names.second = ahead.Reads();
  return names;
}

// The cases put line ends and 0x1A at and around read boundaries. A match must hold for both the
// names and the read counts.
TEST(ListedAhead, GivesTheNamesAndReadsOfTheFile) {
  TempDir dir;
  std::string longLine = "LONG.ZIP " + std::string(3 * kRead, 'x') + "\r\nAFTER.ZIP\r\n";
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"no line end", "ONLY.ZIP"},
      {"end of text mid-list",
       "A.ZIP\r\n\x1A"
       "B.ZIP\r\n"},
      {"many reads, CR LF", Lines(5000, 40, "\r\n")},
      {"many reads, LF", Lines(3000, 57, "\n")},
      {"CR ends the first read", EndingAt(kRead, "\r") + "\nNEXT.ZIP\r\n"},
      {"CR LF ends the first read", EndingAt(kRead, "\r\n")},
      {"exactly one read", EndingAt(kRead, "\n")},
      {"end of text at a read's start", EndingAt(kRead, "\n") + "\x1A"
                                                                "GONE.ZIP\r\n"},
      {"a line over several reads", longLine},
      {"repeats and continuations", "A.ZIP x\r\nA.ZIP x\r\n  B.ZIP\r\n\tC.ZIP\r\nD.ZIP\r\n"},
  };
  for (const auto& [label, bytes] : cases) {
    EXPECT_EQ(TakenApart(bytes), ReadFromFile(dir, bytes)) << label;
  }
}

TEST(ListedAhead, IsIncompleteUntilTakenApart) {
  ListedAhead ahead(10);
  EXPECT_FALSE(ahead.Complete());
  std::string name;
  size_t readsBefore = 0;
  // Before TakeApart there is nothing to give, so Next returns false.
  EXPECT_FALSE(ahead.Next(name, readsBefore));
}

// What building the file list told and asked, and what it wrote.
struct Built {
  std::vector<std::string> steps;
  std::string fileList;
  int totalFiles = 0;
  friend bool operator==(const Built&, const Built&) = default;
};

// gtest uses this to print a failing Built. Leaving out the many "file" and "write" steps keeps
// the message readable.
void PrintTo(const Built& built, std::ostream* out) {
  *out << built.totalFiles << " files, " << built.fileList.size() << " bytes listed, steps:";
  for (const std::string& step : built.steps) {
    if (step != "file" && step != "write") *out << "\n" << step;
  }
}

class Told final : public FileListObserver {
 public:
  // The observer keeps a reference to the vector the hook also fills, so observer steps and file
  // operations land in one shared order.
  explicit Told(std::vector<std::string>& steps) : steps_(steps) {}
  void AreaStarted(const ShortString& directory) override {
    steps_.push_back("start " + directory);
  }
  void FileListed() override { steps_.push_back("file"); }
  void AreaRead(const OutcomeNote& note) override {
    steps_.push_back("read " + note.subject + " " + std::to_string(note.dosError) + " " +
                     note.hostReason);
  }

 private:
  std::vector<std::string>& steps_;
};

class ListsReadAhead : public BoardTest {
 protected:
  // The areas cover a small list that names itself (A) and a 176000-byte list read over several
  // reads (B). C reads an alternate list and D has no folder. E is 600000 bytes, and F's list is a
  // directory. G has a lower-case name, and H stops at 0x1A. A appears twice, and C's second
  // alternate list is gone.
  void SetUp() override {
    BoardTest::SetUp();
    dir_.Write("A/FILES.BBS", "ONE.ZIP\r\nFILES.BBS the list itself\r\nTWO.ZIP\r\n");
    dir_.Write("B/FILES.BBS", Lines(4000, 44, "\r\n"));
    dir_.Write("LISTS/C.LST", "ALT.ZIP\r\n");
    // Larger than a worker takes: read in place.
    dir_.Write("E/FILES.BBS", Lines(12000, 50, "\n"));
    std::filesystem::create_directories(dir_.path() / "F/FILES.BBS");
    dir_.Write("G/files.bbs", "LOWER.ZIP\r\n");
    dir_.Write("H/FILES.BBS",
               "H.ZIP\r\n\x1A"
               "NOT.ZIP\r\n");
    dir_.Write(RunOptions.AreaListFile,
               "AREA A\r\nAREA B\r\nAREA C LISTS\\C.LST\r\nAREA D\r\nAREA E\r\nAREA F\r\n"
               "AREA G\r\nAREA H\r\nAREA A\r\nAREA C LISTS\\GONE.LST\r\n");
  }

  // Builds the file list afresh with `threads` workers, every file operation asked of the hook
  // noted among the steps; `failRead` (counted from 1) fails that read.
  Built BuildWith(const char* threads, size_t failRead = 0) {
    // Hidden state and the log are reset, so each build starts the same and Log shows only this
    // build.
    ResetHiddenState();
    UseBoardSettings();
    std::filesystem::remove(dir_.path() / RunOptions.LogFile);
    ScopedThreads workers(threads);
    PrepareRunFiles();
    Built built;
    size_t reads = 0;
    ScopedFaultHook hook([&](std::string_view op) {
      built.steps.emplace_back(op);
      // Only the failRead-th read fails, with 5. Zero means none fails, because the count starts
      // at 1.
      return op == "read" && ++reads == failRead ? 5 : 0;
    });
    Told told(built.steps);
    BuildFileList(ReadAreaLines(RunOptions.AreaListFile), told);
    built.fileList = dir_.Read("$FILES.TMP");
    built.totalFiles = RunTotals.TotalFiles;
    return built;
  }
};

TEST_F(ListsReadAhead, WorkersTakeApartTheRegularListsNotTooLarge) {
  std::vector<AreaLine> areas = ReadAreaLines(RunOptions.AreaListFile);
  for (const char* threads : {"1", "3"}) {
    ScopedThreads workers(threads);
    ListsAhead ahead(areas);
    std::vector<bool> taken;
    // Next is asked once per area in order. A non-null answer means that area's list was taken
    // apart ahead.
    for (size_t i = 0; i < areas.size(); ++i) taken.push_back(ahead.Next() != nullptr);
    bool many = threads[0] != '1';
    // With one worker nothing is taken ahead. With more, only lists that exist, are regular files
    // and are not too large are taken: A, B, C, G, H and A again.
    EXPECT_EQ(taken,
              (std::vector<bool>{many, many, many, false, false, false, many, many, many, false}))
        << threads;
  }
}

TEST_F(ListsReadAhead, AskAndTellAsListsReadInPlace) {
  Built inPlace = BuildWith("1");
  // The 7 are ONE and TWO from A twice, plus ALT, LOWER and H. The list's own FILES.BBS entry and
  // NOT.ZIP after 0x1A do not count.
  EXPECT_EQ(inPlace.totalFiles, 4000 + 12000 + 7);
  // Equality covers every step in order, the bytes of $FILES.TMP and the total.
  EXPECT_EQ(BuildWith("3"), inPlace);
  EXPECT_EQ(BuildWith("8"), inPlace);
}

TEST_F(ListsReadAhead, AFailedReadEndsTheRunWhereItWouldInPlace) {
  // The last read of A's list (the one that finds its end), the second of B's, B's last.
  for (size_t failRead : {2u, 4u, 6u}) {
    std::string outcome[2];
    const char* threads[2] = {"1", "4"};
    for (int i = 0; i < 2; ++i) {
      // The failed read ends the process, so each build runs in a child. Its exit code, OUT file
      // and log are then compared between one worker and four.
      ChildRun run = RunInChild([&] {
        BuildWith(threads[i], failRead);
        return 0;
      });
      outcome[i] = std::to_string(run.exitCode) + "\n" + dir_.Read("OUT") + Log();
      EXPECT_NE(run.exitCode, 0) << "read " << failRead << ", threads " << threads[i];
    }
    EXPECT_EQ(outcome[1], outcome[0]) << "read " << failRead;
  }
}

}  // namespace
