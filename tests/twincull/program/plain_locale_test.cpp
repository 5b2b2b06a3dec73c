// Plain output in a locale that is not UTF-8 (cron's bare environment, LANG=C): the frames come
// out as ASCII, in a UTF-8 locale as the glyphs they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace {

// Returns false at the first byte of 0x80 or above, so any multi-byte UTF-8 glyph fails it and an
// empty text passes.
bool AllAscii(const std::string& text) {
  for (char byte : text) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

const std::string kTopBorder = "+" + std::string(77, '-') + "+";

TEST(PlainLocale, TheHelpBoxIsAsciiWhereTheLocaleIsNotUtf8) {
  TempDir dir;
  struct Case {
    std::vector<std::string> environment;
    bool utf8;
  };
  // LC_CTYPE outranks LANG for the character set, so the LANG=C plus LC_CTYPE UTF-8 case counts as
  // UTF-8.
  const Case cases[] = {
      {{"LANG=C"}, false},
      {{"LANG=en_US.ISO-8859-1"}, false},
      {{"LC_ALL=POSIX"}, false},  // over the tests' own UTF-8 LANG
      {{"LANG=C", "LC_CTYPE=en_US.UTF-8"}, true},
      {{"LANG=de_DE.utf8"}, true},
  };
  for (const Case& c : cases) {
    ProgramResult result = RunProgram(TWINCULL_BIN, {"--help"}, c.environment);
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> lines = Lines(result.output);
    // The assertion ends the case on a wrong count before lines[2], [3], [9] and back() are read.
    ASSERT_EQ(lines.size(), 21u) << result.output;
    EXPECT_EQ(AllAscii(result.output), !c.utf8) << c.environment[0] << "\n" << result.output;
    // In a UTF-8 locale only the opening bytes of the first line are checked before the next case.
    if (c.utf8) {
      EXPECT_TRUE(lines[0].starts_with("\xe2\x94\x8c\xe2\x94\x80")) << lines[0];
      continue;
    }
    EXPECT_EQ(lines[0], kTopBorder);
    // The divider splits the box into columns of 42 and 34 dashes: 1 + 42 + 1 + 34 + 1 = 79, the
    // same width as the top border.
    EXPECT_EQ(lines[2], "+" + std::string(42, '-') + "+" + std::string(34, '-') + "+");
    EXPECT_EQ(lines[3],
              "|-!     Rename file instead of deleting    | -D    Check for same file date   |");
    EXPECT_EQ(lines[9], "+" + std::string(42, '-') + "+" + std::string(34, '-') + "+");
    EXPECT_EQ(lines.back(), "+" + std::string(77, '-') + "+");
  }
}

TEST(PlainLocale, AnUnattendedRunOnTheSampleBoardWritesAsciiForCron) {
  TempDir board;
  CopySampleBoard(board);
  std::vector<std::string> environment = SampleBoardEnvironment(board);
  environment.push_back("LANG=C");
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, environment);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(AllAscii(result.output)) << result.output;
  std::vector<std::string> lines = Lines(result.output);
  // Three lines are needed because lines[0] to lines[2] hold the banner: border, title row and
  // border.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], kTopBorder);
  EXPECT_EQ(lines[1].front(), '|');
  EXPECT_NE(lines[1].find("Twincull V2.8 - File Area Duplicate File Remover"), std::string::npos);
  EXPECT_EQ(lines[2], kTopBorder);
  EXPECT_EQ(lines.back(), "Done.");
}

}  // namespace
