#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/screen.h"
#include "platform/headless_console.h"
#include "tests/support/board.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/area_line.h"
#include "twincull/program/runs.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/progress_fields.h"

namespace {

// The space that ends a run comes well after every key the scan and its dialogs take.
constexpr uint64_t kAnswerTick = 5;
constexpr uint64_t kEndTick = 20;
const std::string kCopy(2500, 'c');

// Areas, their lists and files in a scratch folder, and a whole unattended run on them.
class Board {
 public:
  Board() {
    unsetenv("COMSPEC");
    StartScreenLayer();
    UseBoardSettings();
  }
  // An area whose list names `names`; each is made as a copy of the same bytes.
  void Area(const std::string& directory, const std::vector<std::string>& names) {
    areaLines_ += "AREA " + directory + "\r\n";
    std::string list;
    for (const std::string& name : names) {
      list += name + " a file\r\n";
      dir.Write(directory + "/" + name, kCopy);
    }
    dir.Write(directory + "/FILES.BBS", list);
  }
  void Run() {
    dir.Write("AREAS.CFG", areaLines_);
    console.KeysAt(kEndTick, " ");
    RunNonInteractive(ReadAreaLines(RunOptions.AreaListFile));
  }
  // The pairs handed on, as the log names them.
  std::vector<std::string> Pairs() const {
    std::vector<std::string> pairs;
    std::string log = dir.Read("T.LOG");
    for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
      std::string line = log.substr(at, end - at);
      if (line.find(" = ") != std::string::npos) pairs.push_back(line);
    }
    return pairs;
  }
  // The screen when the run said it was over, and the message area on it.
  const platform::ScreenShot& Ending() const { return console.WaitScreens().back(); }
  std::string Messages() const {
    std::string text;
    for (int row = 6; row <= 20; ++row) text += Ending().Text(2, row, 76) + "\n";
    return text;
  }
  bool Shows(const std::string& text) const { return Messages().find(text) != std::string::npos; }
  // The first screen seen while waiting for a key that showed `text` at its place.
  const platform::ScreenShot* Shown(const std::string& text, int column, int row) const {
    for (const platform::ScreenShot& shot : console.WaitScreens()) {
      if (shot.Text(column, row, static_cast<int>(text.size())) == text) return &shot;
    }
    return nullptr;
  }

  TempDir dir;
  platform::HeadlessConsole console;

 private:
  std::string areaLines_;
};

TEST(UnattendedScan, ThreeCopiesOfANameMeetTheCopyThatStays) {
  const std::string kAB = "FOO.ZIP AA = FOO.ZIP AB", kAC = "FOO.ZIP AA = FOO.ZIP AC",
                    kBC = "FOO.ZIP AB = FOO.ZIP AC";
  // Delete First, Report Only, the areas whose copy is read-only and those whose copy is listed
  // but gone; the pairs handed on and the areas that keep their copy.
  using Outcome = std::tuple<std::vector<std::string>, std::string>;
  const TestCase<std::tuple<bool, bool, std::string, std::string>, Outcome> cases[] = {
      // second removed
      {{false, false, "", ""}, {{kAB, kAC}, "1"}},
      // first removed
      {{true, false, "", ""}, {{kAB, kBC}, "3"}},
      // report only
      {{false, true, "", ""}, {{kAB, kAC}, "123"}},
      // report only, first chosen: the report follows the copies a removal would leave
      {{true, true, "", ""}, {{kAB, kBC}, "123"}},
      // both locked
      {{false, false, "12", ""}, {{kAB, kAC}, "12"}},
      // first already gone
      {{false, false, "", "1"}, {{kAB, kBC}, "2"}},
  };
  CheckTable(cases, [](bool deleteFirst, bool reportOnly, const std::string& locked,
                       const std::string& missing) {
    Board board;
    for (const char* area : {"1", "2", "3"}) board.Area(std::string("A") + area, {"FOO.ZIP"});
    for (char area : locked) {
      chmod((board.dir.path() / (std::string("A") + area) / "FOO.ZIP").c_str(), 0444);
    }
    for (char area : missing) {
      std::filesystem::remove(board.dir.path() / (std::string("A") + area) / "FOO.ZIP");
    }
    RunOptions.DeleteFirst = deleteFirst;
    RunOptions.ReportOnly = reportOnly;
    board.Run();
    std::string left;
    for (const char* area : {"1", "2", "3"}) {
      if (board.dir.Exists(std::string("A") + area + "/FOO.ZIP")) left += area;
    }
    EXPECT_EQ(RunTotals.LinesRead, 2);
    EXPECT_FALSE(board.Shows("No DUPES found..."));
    EXPECT_TRUE(board.Shows("Done.   Press SPACE to continue..."));
    return Outcome{board.Pairs(), left};
  });
}

TEST(UnattendedScan, FieldsShowTheCountsBeforeEachPairIsDecided) {
  Board board;
  board.Area("A1", {"A.ZIP", "FOO.ZIP"});
  board.Area("A2", {"FOO.ZIP"});
  board.Area("A3", {"FOO.ZIP", "Z.ZIP"});
  board.Run();
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 2);
  EXPECT_EQ(RunTotals.SpaceSaved, 5000);
  // Where a field starts; its text. The second pair came at line 3, with one pair decided:
  // 1 x 100 / 3.
  const TestCase<std::tuple<int, int>, std::string> fields[] = {
      {{29, 3}, "3 "}, {{23, 4}, "5 "}, {{62, 3}, "1 "}, {{75, 3}, "33"}, {{54, 4}, "  2.5K"},
  };
  CheckTable(fields, [&board](const std::tuple<int, int>& at, const std::string& text) {
    auto [column, row] = at;
    EXPECT_EQ(board.Ending().Attribute(column, row), 0x1A);
    return board.Ending().Text(column, row, static_cast<int>(text.size()));
  });
}

TEST(UnattendedScan, TheBarFollowsTheLinesReadAndAListWithoutPairsSaysSo) {
  // The lines of the list; the bar's length, LinesRead x 78 / lines, rounded.
  const TestCase<int, int> cases[] = {{0, 0}, {1, 78}, {2, 39}, {3, 52}, {7, 67}};
  CheckTable(cases, [](int lines) {
    Board board;
    std::vector<std::string> names;
    for (int n = 0; n < lines; ++n) names.push_back("F" + std::to_string(n) + ".ZIP");
    board.Area("A1", names);
    board.Run();
    EXPECT_EQ(RunTotals.LinesRead, std::max(lines - 1, 1));
    const platform::ScreenShot& shot = board.Ending();
    // The bar is the run of its colour from the left; the rest of the row is the frame's.
    int bar = 0;
    while (bar < 78 && shot.Attribute(2 + bar, 22) == 0x4E) ++bar;
    EXPECT_EQ(shot.Text(2, 22, bar), ProgressBarText.substr(0, static_cast<size_t>(bar)));
    for (int column = 2 + bar; column <= 79; ++column) {
      EXPECT_EQ(shot.Attribute(column, 22), 0x1E) << column;
    }
    EXPECT_TRUE(board.Shows("No DUPES found..."));
    EXPECT_TRUE(board.Shows("Done.   Press SPACE to continue..."));
    return bar;
  });
}

TEST(UnattendedScan, EscapeAsksAndAConfirmedExitEndsAtTheNextPair) {
  // The keys, read one per line of the list, and the answer to the question; whether the run
  // was aborted, the pairs handed on and the lines read. The list: A.ZIP AA, FOO.ZIP AA,
  // FOO.ZIP AB, Z.ZIP AA.
  using Outcome = std::tuple<bool, size_t, int>;
  const TestCase<std::tuple<const char*, const char*>, Outcome> cases[] = {
      {{"\x1b", "Y"}, {true, 0, 2}},    // the pair read next is not handed on
      {{"xx\x1b", "y"}, {true, 1, 3}},  // no further pair: the list is read to its end
      {{"\x1b", "n"}, {false, 1, 3}},
      {{"\x1b", "xN"}, {false, 1, 3}},
  };
  CheckTable(cases, [](const char* keys, const char* answer) {
    Board board;
    board.Area("A1", {"A.ZIP", "FOO.ZIP", "Z.ZIP"});
    board.Area("A2", {"FOO.ZIP"});
    RunOptions.ReportOnly = true;
    board.console.Keys(keys);
    board.console.KeysAt(kAnswerTick, answer);
    board.Run();
    EXPECT_NE(board.Shown("\xBA Exit: Are you SURE (Y/N) \xBA", 24, 11), nullptr);
    bool aborted = RunTotals.Aborted;
    std::string report = board.dir.Read("R.RPT");
    std::string ending =
        aborted ? "\r\nOutput aborted...\r\nEnd of report.\r\n" : "\r\n\r\nEnd of report.\r\n";
    EXPECT_TRUE(report.ends_with(ending)) << report;
    EXPECT_TRUE(board.Shows(aborted ? "Aborted...   Press SPACE to continue..."
                                    : "Done.   Press SPACE to continue..."))
        << board.Messages();
    EXPECT_NE(board.dir.Read("T.LOG").find(aborted ? "\r\nAborted.\r\n" : "\r\nDone.\r\n"),
              std::string::npos);
    EXPECT_TRUE(board.dir.Exists("A1/FOO.ZIP") && board.dir.Exists("A2/FOO.ZIP"));
    return Outcome{aborted, board.Pairs().size(), RunTotals.LinesRead};
  });
}

TEST(UnattendedScan, SpaceHoldsTheScanUntilSpaceAgain) {
  Board board;
  board.Area("A1", {"A.ZIP", "FOO.ZIP"});
  board.Area("A2", {"FOO.ZIP"});
  board.console.Keys(" ");
  board.console.KeysAt(kAnswerTick, "x ");
  board.Run();
  const std::string paused = std::string(16, ' ') + "[PAUSED]" + std::string(16, ' ');
  const platform::ScreenShot* held = board.Shown(paused, 20, 24);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Attribute(30, 24), 0x9A);
  // The pause came before the pair: the scan went on afterwards, under the restored screen.
  EXPECT_EQ(board.Pairs().size(), 1u);
  EXPECT_EQ(board.Ending().Text(22, 24, 40), "Press <ESC> to Abort, or <SPACE> to hold");
  EXPECT_EQ(board.Ending().Attribute(22, 24), 0x1E);
  EXPECT_TRUE(board.Shows("Done.   Press SPACE to continue..."));
}

TEST(UnattendedScan, F1ShowsTheKeyHelpWhichStaysUnderTheMessages) {
  Board board;
  board.Area("A1", {"A.ZIP", "B.ZIP", "FOO.ZIP"});
  board.Area("A2", {"FOO.ZIP"});
  // F2 is dropped; F1 at the second line.
  board.console.Keys(std::string("\0<\0;", 4));
  board.console.KeysAt(kAnswerTick, "\r");
  board.Run();
  EXPECT_NE(board.Shown("The idea of this program is simple.", 5, 3), nullptr);
  EXPECT_EQ(board.Ending().Text(5, 3, 35), "The idea of this program is simple.");
  EXPECT_EQ(board.Pairs().size(), 1u);
  EXPECT_TRUE(board.Shows("Done.   Press SPACE to continue..."));
}

}  // namespace
