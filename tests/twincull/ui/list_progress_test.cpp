#include "twincull/ui/list_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/board.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"

namespace {

class ListProgress : public BoardTest {
 protected:
  // Areas A and B list two files each; M has no list.
  void SetUp() override {
    BoardTest::SetUp();
    dir_.Write("A/FILES.BBS", "A1.ZIP\r\nA2.ZIP\r\n");
    dir_.Write("B/FILES.BBS", "B1.ZIP\r\nB2.ZIP\r\n");
    dir_.Write(RunOptions.AreaListFile, "AREA A\r\nAREA M\r\nAREA B\r\n");
    PrepareRunFiles();
  }
  void BuildAndSort() {
    BuildFileListShown(ReadAreaLines(RunOptions.AreaListFile));
    SortFileListShown();
  }
};

const char kUnreadable[] = "Unable to open M\\FILES.BBS (DOS error 3: No such file or directory)";

TEST_F(ListProgress, PlainLinesNameEveryAreaAndWhatCouldNotBeRead) {
  platform::HeadlessConsole console;
  BuildAndSort();
  EXPECT_EQ(console.PlainLines(),
            (std::vector<std::string>{"Reading file areas...", "A", "M", kUnreadable, "B",
                                      "1 of 3 areas could not be read", "Sorting list..."}));
  EXPECT_EQ(Log(), std::string("Creating File List\r\n") + kUnreadable +
                       "\r\n1 of 3 areas could not be read\r\nSort list\r\n");
}

TEST_F(ListProgress, OnTheScreenEachAreaTakesThePlaceOfTheOneBefore) {
  platform::HeadlessConsole console;
  // The window of an interactive run.
  platform::Window(2, 2, 78, 9);
  platform::SetTextAttr(0x1E);
  BuildAndSort();
  platform::ScreenShot shown = console.Screen();
  EXPECT_EQ(shown.Text(2, 2, 22), "Reading file areas... ");
  // The reason follows M on its line, where A stood before; B is the last area on the next.
  EXPECT_EQ(shown.Text(2, 3, 77), "M" + std::string(kUnreadable) + std::string(9, ' '));
  EXPECT_EQ(shown.Text(2, 4, 1), "B");
  EXPECT_EQ(shown.Text(2, 5, 31), "1 of 3 areas could not be read ");
  EXPECT_EQ(shown.Text(2, 6, 16), "Sorting list... ");
  EXPECT_EQ(shown.Attribute(2, 3), 0x1E);
}

}  // namespace
