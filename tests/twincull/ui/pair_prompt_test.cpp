/*
 * Tests the interactive prompt that shows two copies of a duplicate file and lets keys decide
 * which one stays. The fixture builds a board of three areas, ONE, TWO and THREE, each with a list
 * and files. Each Prompt call makes a fresh headless console, queues keys and runs
 * PairPrompt().Decide on two parsed list lines. The screens the prompt waited on are then searched
 * for text and colour attributes. The cases cover the layout, the progress bar, keys that change
 * nothing, kill and rename with and without Report Only, and how often the disk is touched.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/screen.h"
#include "platform/headless_console.h"
#include "tests/support/board.h"
#include "tests/support/fault_hook.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/pair_prompt.h"
#include "twincull/ui/progress_fields.h"

namespace {

using namespace std::string_literals;
using Verdict = ScanJudge::Verdict;

// ONE's copy has nine description lines, TWO's none and is read-only, THREE's is not on disk.
const std::string kOneList =
    "A.ZIP       a\r\nFOO.ZIP     first copy\r\n | line 2\r\n | line 3\r\n | line 4\r\n"
    " | line 5\r\n | line 6\r\n | line 7\r\n | line 8\r\n | line 9\r\nB.ZIP       b\r\n";
// ONE's list once FOO.ZIP's entry and all nine of its lines are gone; the expected list after the
// first copy is killed.
const std::string kOneListWithout = "A.ZIP       a\r\nB.ZIP       b\r\n";

class PairPromptTest : public BoardTest {
 protected:
  // LinesRead 3 of TotalFiles 6 is half the list, which the bar test shows as a bar 39 cells long.
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
    // As the screens in these tests show, the list-line suffixes AA, AB and AC name ONE, TWO and
    // THREE, in the order the areas are built here.
    Build("AREA ONE\r\nAREA TWO\r\nAREA THREE\r\n");
    RunOptions.Interactive = true;
    RunTotals.TotalFiles = 6;
    RunTotals.LinesRead = 3;
  }
  // ONE and TWO are wiped first, so a case that killed or renamed a copy starts again from the
  // same files. THREE gets no FOO.ZIP and is left alone. T.LOG is emptied so Log() holds only what
  // follows.
  void MakeBoard() {
    std::filesystem::remove_all(dir_.path() / "ONE");
    std::filesystem::remove_all(dir_.path() / "TWO");
    dir_.Write("ONE/FILES.BBS", kOneList);
    dir_.Write("ONE/FOO.ZIP", "first");
    // The prompt shows this date as 06-01-1995, month first.
    SetFileDate(dir_.path() / "ONE/FOO.ZIP", 1995, 6, 1);
    dir_.Write("TWO/FILES.BBS", "FOO.ZIP\r\n");
    // "two\r\n" is five bytes, the same as "first", so both copies show Size: 5.
    dir_.Write("TWO/FOO.ZIP", "two\r\n");
    SetFileDate(dir_.path() / "TWO/FOO.ZIP", 1996, 3, 9);
    // Read-only is what the prompt shows as (LOCKED), and what makes a kill of this copy show a
    // notice instead.
    chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0444);
    dir_.Write("THREE/FILES.BBS", "FOO.ZIP     gone from disk\r\n");
    dir_.Write("T.LOG", "");
  }
  // The prompt for two list lines, answered by `keys`; its verdict.
  Verdict Prompt(const std::string& first, const std::string& second, const std::string& keys) {
    return Prompt(ParseListLine(first), ParseListLine(second), keys);
  }
  Verdict Prompt(const FileListLine& first, const FileListLine& second, const std::string& keys) {
    // One console at a time: each gives back the one it replaced.
    screens_.reset();
    screens_ = std::make_unique<platform::HeadlessConsole>();
    // Runs after the new console exists, so the screen layer is drawn onto it rather than onto the
    // one just dropped.
    StartScreenLayer();
    screens_->Keys(keys);
    return PairPrompt().Decide(first, second);
  }
  // WaitScreens holds one shot per wait for a key. The front shot is the screen before any key
  // acted; the back shot is the one at the final wait.
  const platform::ScreenShot& FirstWait() const { return screens_->WaitScreens().front(); }
  const platform::ScreenShot& LastWait() const { return screens_->WaitScreens().back(); }
  // Some screen the prompt waited on showed `text`.
  bool Seen(const std::string& text) const {
    for (const platform::ScreenShot& shot : screens_->WaitScreens()) {
      // Rows 1 to 25 cover the whole screen.
      for (int row = 1; row <= 25; ++row) {
        if (shot.Line(row).find(text) != std::string::npos) return true;
      }
    }
    return false;
  }
  static std::string Row(const platform::ScreenShot& shot, int row) {
    // Reads 78 cells from column 2 and trims trailing blanks. On an all-blank row find_last_not_of
    // gives npos, and npos + 1 wraps to 0, so the whole text is erased and "" comes back.
    std::string text = shot.Text(2, row, 78);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  std::unique_ptr<platform::HeadlessConsole> screens_;
};

TEST_F(PairPromptTest, ShowsBothCopiesWithTheirSizesDatesLocksAndDescriptions) {
  EXPECT_EQ(Prompt("FOO.ZIP AA", "FOO.ZIP AB", "\r"), Verdict::kFirstStays);
  const platform::ScreenShot& shot = FirstWait();
  EXPECT_EQ(Row(shot, 2), "ONE\\FOO.ZIP  Size: 5  Date: 06-01-1995");
  EXPECT_EQ(shot.Attribute(2, 2), 0x0E);
  EXPECT_EQ(shot.Attribute(13, 2), 0x1C);
  EXPECT_EQ(shot.Attribute(22, 2), 0x1D);
  EXPECT_EQ(Row(shot, 3), "first copy");
  EXPECT_EQ(shot.Attribute(2, 3), 0x12);
  // Eight lines of nine; the divider below them stays.
  for (int line = 2; line <= 8; ++line)
    EXPECT_EQ(Row(shot, line + 2), "| line " + std::to_string(line));
  EXPECT_EQ(shot.Text(1, 11, 2), "\xC7\xC4");
  EXPECT_EQ(Row(shot, 12), "TWO\\FOO.ZIP  Size: 5  Date: 03-09-1996  (LOCKED)");
  EXPECT_EQ(shot.Attribute(2, 12), 0x1E);
  EXPECT_EQ(shot.Attribute(42, 12), 0x9D);
  EXPECT_EQ(Row(shot, 13), "");
  // No description: its row stays blank and the other copy keeps its place.
  EXPECT_EQ(Prompt("FOO.ZIP AB", "FOO.ZIP AC", "\r"), Verdict::kFirstStays);
  EXPECT_EQ(Row(FirstWait(), 2), "TWO\\FOO.ZIP  Size: 5  Date: 03-09-1996  (LOCKED)");
  EXPECT_EQ(Row(FirstWait(), 3), "");
  // A copy gone from its folder.
  EXPECT_EQ(Row(FirstWait(), 12), "THREE\\FOO.ZIP  Size: 0  Date: 00-00-0000");
  EXPECT_EQ(Row(FirstWait(), 13), "gone from disk");
  EXPECT_EQ(Row(FirstWait(), 14), "");
}

TEST_F(PairPromptTest, ShowsWhatTheScanReadOfTheCopies) {
  FileListLine first = ParseListLine("FOO.ZIP AA"), second = ParseListLine("FOO.ZIP AB");
  // Facts() reads each copy's size, date and lock now, before the disk is changed below.
  first.Facts();
  second.Facts();
  // Changed on disk after the scan looked: the prompt asks the disk nothing more.
  dir_.Write("ONE/FOO.ZIP", "first, and longer");
  // TWO's copy is no longer read-only, yet the screen must still say (LOCKED).
  chmod((dir_.path() / "TWO/FOO.ZIP").c_str(), 0644);
  Prompt(first, second, "\r");
  EXPECT_EQ(Row(FirstWait(), 2), "ONE\\FOO.ZIP  Size: 5  Date: 06-01-1995");
  EXPECT_EQ(Row(FirstWait(), 12), "TWO\\FOO.ZIP  Size: 5  Date: 03-09-1996  (LOCKED)");
}

TEST_F(PairPromptTest, TheBarShowsTheShareOfTheListRead) {
  struct Case {
    int linesRead, totalFiles;
    size_t length;
  };
  // Length is 78 × read / total. For 0 of 10 it is 0; for 3 of 6 it is 39; 31 of 60 gives 40.3, so
  // 40; and 10 of 10 fills all 78 cells.
  for (Case test : {Case{0, 10, 0}, Case{3, 6, 39}, Case{31, 60, 40}, Case{10, 10, 78}}) {
    SCOPED_TRACE(test.length);
    RunTotals.LinesRead = test.linesRead;
    RunTotals.TotalFiles = test.totalFiles;
    Prompt("FOO.ZIP AA", "FOO.ZIP AB", "\r");
    const platform::ScreenShot& shot = FirstWait();
    int end = 2 + static_cast<int>(test.length);
    // The bar's text is a fixed string cut to the bar's length. Its "%50" lies at columns 39 to
    // 41, so it appears only once the bar reaches 40 cells.
    EXPECT_EQ(shot.Text(2, 22, static_cast<int>(test.length)),
              ProgressBarText.substr(0, test.length));
    for (int column = 2; column < end; ++column)
      EXPECT_EQ(shot.Attribute(column, 22), 0x4E) << column;
    // The first cell past the bar keeps the background attribute, so the bar never runs one cell
    // too far.
    EXPECT_EQ(shot.Attribute(end, 22), 0x1F);
    if (test.length >= 40) {
      EXPECT_EQ(shot.Text(39, 22, 3), "%50");
    }
  }
}

TEST_F(PairPromptTest, KeysThatChangeNothingKeepOrSwitchTheHighlight) {
  struct Case {
    const char* name;
    std::string keys;
    bool secondHighlighted;  // at the last wait
    bool aborted;
    const char* seen;  // on some screen the prompt waited on
  };
  // An extended key is a NUL followed by a scan code, and the s suffix keeps the embedded NULs
  // inside the string. Tab, up and down each swap the highlight, so tab then down swaps it back.
  // ESC then n goes on; ESC then Y stops.
  const Case cases[] = {
      {"enter skips", "\r", false, false, "ONE\\FOO.ZIP"},
      {"other keys", "xZq1 a\0\x3C\0\x4D\r"s, false, false, "ONE\\FOO.ZIP"},
      {"tab", "\t\r", true, false, "ONE\\FOO.ZIP"},
      {"up", "\0\x48\r"s, true, false, "ONE\\FOO.ZIP"},
      {"down", "\0\x50\r"s, true, false, "ONE\\FOO.ZIP"},
      {"tab and down", "\t\0\x50\r"s, false, false, "ONE\\FOO.ZIP"},
      {"esc answered no", "\t\x1bn\r", true, false, "Exit: Are you SURE (Y/N)"},
      {"esc answered yes", "\x1bY", false, true, "Exit: Are you SURE (Y/N)"},
      {"help", "\0\x3B\r\r"s, false, false, "Press <ENTER> to continue..."},
      {"view", "\tv\x1b\r", true, false, " File: FOO.ZIP, 1 Lines,  20472 Bytes free."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Aborted stays in RunTotals between cases, and the "esc answered yes" case sets it.
    RunTotals.Aborted = false;
    EXPECT_EQ(Prompt("FOO.ZIP AA", "FOO.ZIP AB", test.keys),
              test.aborted ? Verdict::kStop : Verdict::kFirstStays);
    EXPECT_EQ(RunTotals.Aborted, test.aborted);
    EXPECT_TRUE(Seen(test.seen));
    const platform::ScreenShot& last = LastWait();
    // A stopped prompt has no settled highlight to check.
    if (!test.aborted) {
      EXPECT_EQ(Row(last, 2).substr(0, 11), "ONE\\FOO.ZIP");
      // At rest the first copy's header has 0x0E and the second's 0x1E; the highlight swaps the
      // two.
      EXPECT_EQ(last.Attribute(2, 2), test.secondHighlighted ? 0x1E : 0x0E);
      EXPECT_EQ(last.Attribute(2, 12), test.secondHighlighted ? 0x0E : 0x1E);
    }
    // None of these keys may touch ONE's list or either copy.
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kOneList);
    EXPECT_TRUE(dir_.Exists("ONE/FOO.ZIP"));
    EXPECT_TRUE(dir_.Exists("TWO/FOO.ZIP"));
  }
}

TEST_F(PairPromptTest, KillAndRenameActOnTheHighlightedCopyOrStayOnThePair) {
  struct Case {
    const char* name;
    bool reportOnly;
    std::string keys;
    bool firstGoes;
    const char* seen;  // on a screen the prompt waited on; nullptr: the locked notice
    std::vector<std::string> present, absent;
    std::string oneList;
  };
  const Case cases[] = {
      {"kill the first", false, "k", true, "", {"TWO/FOO.ZIP"}, {"ONE/FOO.ZIP"}, kOneListWithout},
      {"kill the locked second",
       false,
       "\tk\r",
       false,
       nullptr,
       {"ONE/FOO.ZIP", "TWO/FOO.ZIP"},
       {},
       kOneList},
      {"rename declined",
       false,
       "rn\r",
       false,
       "\"FOO!.ZIP\": Are you SURE (Y/N)",
       {"ONE/FOO.ZIP", "TWO/FOO.ZIP"},
       {"ONE/FOO!.ZIP"},
       kOneList},
      {"rename the first",
       false,
       "ry",
       true,
       "\"FOO!.ZIP\": Are you SURE (Y/N)",
       {"ONE/FOO!.ZIP", "TWO/FOO.ZIP"},
       {"ONE/FOO.ZIP"},
       "A.ZIP       a\r\nFOO!.ZIP    first copy" + kOneList.substr(kOneList.find("\r\n | line 2"))},
      // Reporting only, the keys ask as ever and change nothing.
      {"kill the first, reporting",
       true,
       "k",
       true,
       "",
       {"ONE/FOO.ZIP", "TWO/FOO.ZIP"},
       {},
       kOneList},
      {"kill the locked second, reporting",
       true,
       "\tk\r",
       false,
       nullptr,
       {"ONE/FOO.ZIP", "TWO/FOO.ZIP"},
       {},
       kOneList},
      {"rename the second, reporting",
       true,
       "\try",
       false,
       "\"FOO!.ZIP\": Are you SURE (Y/N)",
       {"ONE/FOO.ZIP", "TWO/FOO.ZIP"},
       {"TWO/FOO!.ZIP"},
       kOneList},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case starts from a fresh board, since the one before may have killed or renamed a copy.
    MakeBoard();
    RunOptions.ReportOnly = test.reportOnly;
    EXPECT_EQ(Prompt("FOO.ZIP AA", "FOO.ZIP AB", test.keys),
              test.firstGoes ? Verdict::kFirstGoes : Verdict::kFirstStays);
    if (test.seen) {
      EXPECT_TRUE(Seen(test.seen));
    } else {
      // The notice holds the screen for its 50 ticks, then the prompt comes back.
      EXPECT_GE(screens_->Ticks(), 50u);
      EXPECT_EQ(screens_->WaitScreens().size(), test.keys.size());
    }
    for (const std::string& file : test.present) EXPECT_TRUE(dir_.Exists(file)) << file;
    for (const std::string& file : test.absent) EXPECT_FALSE(dir_.Exists(file)) << file;
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), test.oneList);
    // TWO's list lacks a description for FOO.ZIP, so no case changes it.
    EXPECT_EQ(dir_.Read("TWO/FILES.BBS"), "FOO.ZIP\r\n");
    if (test.reportOnly) {
      // Reporting only, nothing reaches the log.
      EXPECT_EQ(Log(), "");
    }
  }
}

TEST_F(PairPromptTest, TheCopiesAreReadOnceWhateverTheKeys) {
  // What the disk layer does once per process is done before counting.
  Prompt("FOO.ZIP AA", "FOO.ZIP AB", "\r");
  int operations = 0;
  // Counts each call the disk layer makes through the fault hook while this object lives.
  ScopedFaultHook counting([&](std::string_view) {
    ++operations;
    return 0;
  });
  Prompt("FOO.ZIP AA", "FOO.ZIP AB", "\r");
  int once = operations;
  operations = 0;
  // Tab, up, down, help, ESC n and unknown keys, none of which acts on the copies.
  Prompt("FOO.ZIP AA", "FOO.ZIP AB", "\t\t\0\x48\0\x50\0\x3B\r\x1bn\rx\r"s);
  EXPECT_EQ(operations, once);
  // Ensures the hook fired at all, so the equality above is not trivially 0 == 0.
  EXPECT_GT(once, 0);
}

}  // namespace
