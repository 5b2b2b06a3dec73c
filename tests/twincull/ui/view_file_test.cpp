#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "tests/support/board.h"
#include "tests/support/load_options.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/view_file.h"

namespace {

class ViewFileTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    unsetenv("COMSPEC");
  }
  // Loads the options from a configuration of these lines, as the program does at its start.
  void Configure(const std::string& lines) {
    dir_.Write(RunOptions.ConfigFile, lines);
    LoadOptionsWith({});
    RunOptions.LogFile = "T.LOG";
  }
  // Views `path` and leaves the viewer at once: its file line up to the count and its first two
  // text rows, or nothing when no viewer screen came up.
  std::vector<std::string> Viewed(const std::string& path) {
    platform::HeadlessConsole console;
    console.Keys("\x1b");
    ViewFile(path);
    if (console.WaitScreens().empty()) return {};
    const platform::ScreenShot& shown = console.WaitScreens().front();
    auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
    std::string fileLine = shown.Line(1);
    return {fileLine.substr(0, fileLine.find(" Lines,") + 7), trimmed(shown.Line(2)),
            trimmed(shown.Line(3))};
  }
};

TEST_F(ViewFileTest, RunsEveryRuleForTheExtensionOrShowsTheFileItself) {
  struct Case {
    const char* path;
    const char* config;
    std::vector<std::string> shown;
    const char* log;
  };
  const std::string twoRules =
      "VIEW txt \"sh -c 'echo one; echo one >>ran.out' x\"\r\n"
      "VIEW ZIP cat\r\n"
      "view TXT \"sh -c 'echo two; echo two >>ran.out' x\"\r\n";
  const Case cases[] = {
      {"AREA\\NOTES.TXT",
       "VIEW TXT cat\r\n",
       {" File: $VIEWIT.TMP, 1 Lines,", "notes"},
       "View AREA\\NOTES.TXT(TXT)\r\nExecuting cat\r\n"},
      // Both rules run, in file order; what the last one wrote is shown.
      {"AREA\\NOTES.TXT",
       twoRules.c_str(),
       {" File: $VIEWIT.TMP, 1 Lines,", "two"},
       "View AREA\\NOTES.TXT(TXT)\r\nExecuting sh -c 'echo one; echo one >>ran.out' x\r\n"
       "Executing sh -c 'echo two; echo two >>ran.out' x\r\n"},
      {"AREA\\NOTES.TXT",
       "VIEW ZIP cat\r\nVIEW TXT\r\n",
       {" File: NOTES.TXT, 1 Lines,", "notes"},
       "View AREA\\NOTES.TXT(TXT)\r\n"},
      // What the command says on its standard error comes after its listing.
      {"AREA\\NOTES.TXT",
       "VIEW TXT \"sh -c 'echo complaint >&2; echo listing' x\"\r\n",
       {" File: $VIEWIT.TMP, 2 Lines,", "listing", "complaint"},
       "View AREA\\NOTES.TXT(TXT)\r\nExecuting sh -c 'echo complaint >&2; echo listing' x\r\n"},
      // The extension is at most three characters of the name part.
      {"AREA\\NOTES.TEXT",
       "VIEW TEX cat\r\n",
       {" File: $VIEWIT.TMP, 1 Lines,", "long extension"},
       "View AREA\\NOTES.TEXT(TEX)\r\nExecuting cat\r\n"},
      {"AREA\\README",
       "VIEW \"\" cat\r\nVIEW README cat\r\n",
       {" File: README, 1 Lines,", "readme"},
       "View AREA\\README()\r\n"},
      {"AREA.ZIP\\README",
       "VIEW ZIP cat\r\n",
       {" File: README, 1 Lines,", "in a dotted folder"},
       "View AREA.ZIP\\README()\r\n"},
      {"MY AREA\\NOTES.TXT",
       "VIEW TXT cat\r\n",
       {" File: NOTES.TXT, 1 Lines,", "behind a blank"},
       "View MY AREA\\NOTES.TXT(TXT)\r\n"},
      {"AREA\\GONE.TXT", "VIEW TXT cat\r\n", {}, "View AREA\\GONE.TXT(TXT)\r\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    dir_.Write("AREA/notes.txt", "notes\r\n");
    dir_.Write("AREA/notes.text", "long extension\r\n");
    dir_.Write("AREA/readme", "readme\r\n");
    dir_.Write("AREA.ZIP/README", "in a dotted folder\r\n");
    dir_.Write("MY AREA/NOTES.TXT", "behind a blank\r\n");
    Configure(test.config);
    dir_.Write("T.LOG", "");
    dir_.Write("ran.out", "");
    std::vector<std::string> shown = Viewed(test.path);
    if (shown.size() == 3 && test.shown.size() == 2) shown.pop_back();
    EXPECT_EQ(shown, test.shown);
    EXPECT_EQ(Log(), test.log);
    EXPECT_FALSE(dir_.Exists("$VIEWIT.TMP"));
  }
  EXPECT_EQ(dir_.Read("ran.out"), "");
  Configure(twoRules);
  Viewed("AREA\\NOTES.TXT");
  EXPECT_EQ(dir_.Read("ran.out"), "one\ntwo\n");
}

TEST_F(ViewFileTest, TheRulesAreThoseTheOptionsLoaded) {
  dir_.Write("notes.txt", "notes\r\n");
  // Without options loaded there is no rule: the file is shown itself.
  dir_.Write(RunOptions.ConfigFile, "VIEW TXT \"sh -c 'echo listed' x\"\r\n");
  EXPECT_EQ(Viewed("NOTES.TXT"),
            (std::vector<std::string>{" File: NOTES.TXT, 1 Lines,", "notes", ""}));
  // Once loaded they stay: the configuration is not read again at a view.
  Configure("VIEW TXT \"sh -c 'echo listed' x\"\r\n");
  dir_.Write(RunOptions.ConfigFile, "VIEW TXT cat\r\n");
  EXPECT_EQ(Viewed("NOTES.TXT").at(1), "listed");
  std::filesystem::remove(dir_.path() / RunOptions.ConfigFile);
  EXPECT_EQ(Viewed("NOTES.TXT").at(1), "listed");
}

// No name on the board can change what a view command does: each name reaches it as one word.
TEST_F(ViewFileTest, NamesThatMeanSomethingToTheShellAreOnlyViewed) {
  Configure("VIEW TXT cat\r\n");
  const std::vector<std::string> names = {
      "$(touch${IFS}p1).txt",   "`touch${IFS}p2`.txt",      "a;touch${IFS}p3;.txt",
      "q';touch${IFS}p4;'.txt", "d\";touch${IFS}p5;\".txt", "$HOME.txt",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    dir_.Write("AREA/" + name, "the file " + name + "\r\n");
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> shown = Viewed("AREA\\" + upper);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "the file " + name);
  }
  // A name that begins like an option is not taken for one.
  dir_.Write("-n.txt", "dash\r\n");
  EXPECT_EQ(Viewed("-N.TXT").at(1), "dash");
  for (const char* made : {"p1", "p2", "p3", "p4", "p5"}) EXPECT_FALSE(dir_.Exists(made)) << made;
  EXPECT_FALSE(dir_.Exists("AREA/p1"));
}

}  // namespace
