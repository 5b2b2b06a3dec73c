// The upload check as a BBS's upload hook meets it: the real program, its exit code, and
// standard output holding the duplicates alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

class CheckProgram : public testing::Test {
 protected:
  void SetUp() override {
    board_.Write("TWINCULL.CFG", "LOGFILE T.LOG\r\nREPORTONLY\r\nAREA A\r\nAREA B\r\n");
    board_.Write("A/FILES.BBS", "FOO.ZIP  a copy\r\nBAR.ZIP\r\n");
    board_.Write("B/FILES.BBS", "foo.zip  another copy\r\n");
    for (const char* file : {"A/FOO.ZIP", "B/FOO.ZIP", "A/BAR.ZIP", "up/foo.zip", "up/new.zip"}) {
      board_.Write(file, "abc");
      SetFileDate(board_.path() / file, 2021, 6, 30);
    }
    SetFileDate(board_.path() / "B/FOO.ZIP", 2020, 6, 30);
  }
  ProgramResult Check(const std::vector<std::string>& arguments) {
    return RunProgramApart(TWINCULL_BIN, arguments, {"TWINCULL_QUIET=1"});
  }
  // Every file below the board with its bytes.
  std::set<std::pair<std::string, std::string>> Files() const {
    std::set<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board_.path())) {
      std::string relative = std::filesystem::relative(entry.path(), board_.path()).string();
      files.insert({relative, entry.is_regular_file() ? board_.Read(relative) : ""});
    }
    return files;
  }

  TempDir board_;
};

TEST_F(CheckProgram, TellsTheDuplicatesOnStandardOutputAndInTheLogAndChangesNothing) {
  auto before = Files();
  ProgramResult result = Check({"--check", "up/foo.zip", "up/new.zip", "A/BAR.ZIP"});
  EXPECT_EQ(result.exitCode, 1) << result.errors;
  EXPECT_EQ(result.output,
            "up/foo.zip(3,06-30-2021) dupe of A\\FOO.ZIP(3,06-30-2021)\n"
            "up/foo.zip(3,06-30-2021) dupe of B\\FOO.ZIP(3,06-30-2020)\n");
  EXPECT_EQ(result.errors, "");
  // The log gets the duplicates and nothing else; no list, file, report or file of a run appears.
  auto after = Files();
  after.erase({"T.LOG", board_.Read("T.LOG")});
  EXPECT_EQ(after, before);
  EXPECT_EQ(board_.Read("T.LOG"),
            "up/foo.zip(3,06-30-2021) dupe of A\\FOO.ZIP(3,06-30-2021)\r\n"
            "up/foo.zip(3,06-30-2021) dupe of B\\FOO.ZIP(3,06-30-2020)\r\n");

  // The switches before the word count as at any start, over the configuration.
  result = Check({"-D", "--check", "up/foo.zip"});
  EXPECT_EQ(result.exitCode, 1) << result.errors;
  EXPECT_EQ(result.output, "up/foo.zip(3,06-30-2021) dupe of A\\FOO.ZIP(3,06-30-2021)\n");
}

TEST_F(CheckProgram, NoDuplicateIsExitCodeZeroWithNothingSaid) {
  // A listed file given as the upload is no duplicate of itself, and B's copy is of another date.
  ProgramResult result = Check({"-D", "--check", "up/new.zip", "A/FOO.ZIP"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "");
  EXPECT_FALSE(board_.Exists("T.LOG"));
}

TEST_F(CheckProgram, BadInputAndUnreadableFilesEndWithTheirCodesAndOnlyStandardErrorSpeaks) {
  std::filesystem::create_directory(board_.path() / "C");
  // The arguments; the exit code and a part of what standard error says.
  using Stop = std::tuple<int, std::string>;
  const TestCase<std::vector<std::string>, Stop> cases[] = {
      {{"--check"}, {99, "No FILE to check"}},
      {{"-Q", "--check", "up/foo.zip"}, {99, "Unknown Command: \"-Q\""}},
      {{"-Cnone.cfg", "--check", "up/foo.zip"},
       {99, "Unable to open \"NONE.CFG\" as a .CFG file..."}},
      {{"-O0", "--check", "up/foo.zip"}, {99, "Offset 0 is out of range"}},
      {{"-Aareas.txt", "--check", "up/foo.zip"}, {2, "AREAS.TXT"}},
      // Every FILE is looked at before any list: one that cannot be read answers for all.
      {{"--check", "up/foo.zip", "up/gone.zip"}, {2, "up/gone.zip"}},
      {{"--check", "up/gone/foo.zip"}, {3, "up/gone/foo.zip"}},
      {{"--check", "C"}, {5, "\"C\""}},
      // After the word every argument is a FILE, even one that reads as a switch.
      {{"--check", "-Z"}, {2, "\"-Z\""}},
  };
  // The part where standard error says it; all it says where it does not.
  CheckTable(cases, [this](const std::vector<std::string>& arguments, const Stop& expected) {
    ProgramResult result = Check(arguments);
    EXPECT_EQ(result.output, "");
    const std::string& said = std::get<1>(expected);
    bool told = result.errors.find(said) != std::string::npos;
    return Stop{result.exitCode, told ? said : result.errors};
  });
  EXPECT_FALSE(board_.Exists("T.LOG"));
}

TEST_F(CheckProgram, ABoardOfWhichNotOneListCanBeReadIsNoAnswer) {
  board_.Write("TWINCULL.CFG", "AREA A\r\nAREA NOLIST\r\n");
  std::filesystem::create_directory(board_.path() / "NOLIST");
  // One list read is an answer; the list that could not be read is told.
  ProgramResult result = Check({"--check", "up/foo.zip"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, "up/foo.zip(3,06-30-2021) dupe of A\\FOO.ZIP(3,06-30-2021)\n");
  EXPECT_NE(result.errors.find("Unable to open NOLIST\\FILES.BBS (DOS error 2: "),
            std::string::npos)
      << result.errors;
  board_.Write("TWINCULL.CFG", "AREA NOLIST\r\n");
  result = Check({"--check", "up/foo.zip"});
  EXPECT_EQ(result.exitCode, 2) << result.errors;
  EXPECT_EQ(result.output, "");
}

}  // namespace
