#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/screen.h"
#include "platform/headless_console.h"
#include "tests/support/board.h"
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
  struct Case {
    const char* name;
    bool deleteFirst, reportOnly;
    const char* locked;   // areas whose copy is read-only
    const char* missing;  // areas whose copy is listed but gone
    std::vector<std::string> pairs;
    const char* left;  // areas that keep their copy
  };
  const std::string kAB = "FOO.ZIP AA = FOO.ZIP AB", kAC = "FOO.ZIP AA = FOO.ZIP AC",
                    kBC = "FOO.ZIP AB = FOO.ZIP AC";
  const Case cases[] = {
      {"second removed", false, false, "", "", {kAB, kAC}, "1"},
      {"first removed", true, false, "", "", {kAB, kBC}, "3"},
      {"report only", false, true, "", "", {kAB, kAC}, "123"},
      // The report follows the copies a removal would leave.
      {"report only, first chosen", true, true, "", "", {kAB, kBC}, "123"},
      {"both locked", false, false, "12", "", {kAB, kAC}, "12"},
      {"first already gone", false, false, "", "1", {kAB, kBC}, "2"},
  };
  for (const Case& test : cases) {
    Board board;
    for (const char* area : {"1", "2", "3"}) board.Area(std::string("A") + area, {"FOO.ZIP"});
    for (const char* area = test.locked; *area; ++area) {
      chmod((board.dir.path() / (std::string("A") + *area) / "FOO.ZIP").c_str(), 0444);
    }
    for (const char* area = test.missing; *area; ++area) {
      std::filesystem::remove(board.dir.path() / (std::string("A") + *area) / "FOO.ZIP");
    }
    RunOptions.DeleteFirst = test.deleteFirst;
    RunOptions.ReportOnly = test.reportOnly;
    board.Run();
    EXPECT_EQ(board.Pairs(), test.pairs) << test.name;
    std::string left;
    for (const char* area : {"1", "2", "3"}) {
      if (board.dir.Exists(std::string("A") + area + "/FOO.ZIP")) left += area;
    }
    EXPECT_EQ(left, test.left) << test.name;
    EXPECT_EQ(RunTotals.LinesRead, 2) << test.name;
    EXPECT_FALSE(board.Shows("No DUPES found...")) << test.name;
    EXPECT_TRUE(board.Shows("Done.   Press SPACE to continue...")) << test.name;
  }
}

TEST(UnattendedScan, FieldsShowTheCountsBeforeEachPairIsDecidedAndEveryPairAtTheEnd) {
  Board board;
  board.Area("A1", {"A.ZIP", "FOO.ZIP"});
  board.Area("A2", {"FOO.ZIP"});
  board.Area("A3", {"FOO.ZIP", "Z.ZIP"});
  // Held at the last line, after the second pair: the fields were last written before it.
  board.console.Keys("xxx ");
  board.console.KeysAt(kAnswerTick, " ");
  board.Run();
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 2);
  EXPECT_EQ(RunTotals.SpaceSaved, 5000);
  const std::string paused = std::string(16, ' ') + "[PAUSED]" + std::string(16, ' ');
  const platform::ScreenShot* held = board.Shown(paused, 20, 24);
  ASSERT_TRUE(held);
  struct Field {
    int column, row;
    std::string text;
  };
  // Before the second pair, at line 3: 1 x 100 / 3; at the end both pairs, line 4: 2 x 100 / 4.
  for (const Field& field : {Field{62, 3, "1 "}, Field{75, 3, "33"}, Field{54, 4, "  2.5K"}}) {
    EXPECT_EQ(held->Text(field.column, field.row, static_cast<int>(field.text.size())), field.text)
        << field.column << "," << field.row;
  }
  for (const Field& field : {Field{29, 3, "3 "}, Field{23, 4, "5 "}, Field{62, 3, "2 "},
                             Field{75, 3, "50"}, Field{54, 4, "  5.0K"}}) {
    EXPECT_EQ(board.Ending().Text(field.column, field.row, static_cast<int>(field.text.size())),
              field.text)
        << field.column << "," << field.row;
    EXPECT_EQ(board.Ending().Attribute(field.column, field.row), 0x1A) << field.column;
  }
}

TEST(UnattendedScan, TheBarFollowsTheLinesReadIsWholeAtTheEndAndAListWithoutPairsSaysSo) {
  struct Case {
    int lines;
    int bar;  // at the last line read: LinesRead x 78 / lines, rounded
  };
  for (auto [lines, bar] : {Case{0, 0}, Case{1, 78}, Case{2, 39}, Case{3, 52}, Case{7, 67}}) {
    Board board;
    std::vector<std::string> names;
    for (int n = 0; n < lines; ++n) names.push_back("F" + std::to_string(n) + ".ZIP");
    board.Area("A1", names);
    // One key is read per line: the scan is held at its last line.
    int linesRead = std::max(lines - 1, 1);
    board.console.Keys(std::string(static_cast<size_t>(linesRead - 1), 'x') + " ");
    board.console.KeysAt(kAnswerTick, " ");
    board.Run();
    EXPECT_EQ(RunTotals.LinesRead, linesRead) << lines;
    const platform::ScreenShot* held =
        board.Shown(std::string(16, ' ') + "[PAUSED]" + std::string(16, ' '), 20, 24);
    ASSERT_TRUE(held) << lines;
    // A list of files ends with the whole bar; an empty one draws none.
    int whole = lines == 0 ? 0 : 78;
    for (auto [shot, length] : {std::pair{held, bar}, std::pair{&board.Ending(), whole}}) {
      EXPECT_EQ(shot->Text(2, 22, length), ProgressBarText.substr(0, static_cast<size_t>(length)))
          << lines;
      for (int column = 2; column <= 79; ++column) {
        EXPECT_EQ(shot->Attribute(column, 22), column < 2 + length ? 0x4E : 0x1E)
            << lines << "," << column << "," << length;
      }
    }
    EXPECT_TRUE(board.Shows("No DUPES found...")) << lines;
    EXPECT_TRUE(board.Shows("Done.   Press SPACE to continue...")) << lines;
  }
}

TEST(UnattendedScan, EscapeAsksAndAConfirmedExitEndsAtTheNextPair) {
  struct Case {
    const char* keys;  // read one per line of the list
    const char* answer;
    bool aborted;
    size_t pairs;
    int linesRead;
  };
  // The list: A.ZIP AA, FOO.ZIP AA, FOO.ZIP AB, Z.ZIP AA.
  const Case cases[] = {
      {"\x1b", "Y", true, 0, 2},    // the pair read next is not handed on
      {"xx\x1b", "y", true, 1, 3},  // no further pair: the list is read to its end
      {"\x1b", "n", false, 1, 3},
      {"\x1b", "xN", false, 1, 3},
  };
  for (const Case& test : cases) {
    Board board;
    board.Area("A1", {"A.ZIP", "FOO.ZIP", "Z.ZIP"});
    board.Area("A2", {"FOO.ZIP"});
    RunOptions.ReportOnly = true;
    board.console.Keys(test.keys);
    board.console.KeysAt(kAnswerTick, test.answer);
    board.Run();
    EXPECT_NE(board.Shown("\xBA Exit: Are you SURE (Y/N) \xBA", 24, 11), nullptr) << test.keys;
    EXPECT_EQ(RunTotals.Aborted, test.aborted) << test.keys;
    EXPECT_EQ(board.Pairs().size(), test.pairs) << test.keys;
    EXPECT_EQ(RunTotals.LinesRead, test.linesRead) << test.keys;
    std::string report = board.dir.Read("R.RPT");
    std::string ending =
        test.aborted ? "\r\nOutput aborted...\r\nEnd of report.\r\n" : "\r\n\r\nEnd of report.\r\n";
    EXPECT_TRUE(report.ends_with(ending)) << report;
    EXPECT_TRUE(board.Shows(test.aborted ? "Aborted...   Press SPACE to continue..."
                                         : "Done.   Press SPACE to continue..."))
        << board.Messages();
    EXPECT_NE(board.dir.Read("T.LOG").find(test.aborted ? "\r\nAborted.\r\n" : "\r\nDone.\r\n"),
              std::string::npos);
    EXPECT_TRUE(board.dir.Exists("A1/FOO.ZIP") && board.dir.Exists("A2/FOO.ZIP"));
  }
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
