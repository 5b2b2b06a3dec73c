// What the first argument alone asks for: the version line or the help box, before any option is read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

size_t CountLines(const std::string& text) {
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST(FirstArgument, VersionIsOneLineAndReadsNoConfiguration) {
  TempDir dir;  // no TWINCULL.CFG here
  ProgramResult result = RunProgram(TWINCULL_BIN, {"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "Twincull 2.8\n");
}

TEST(FirstArgument, VersionAnywhereElseIsAnUnknownCommand) {
  TempDir dir;
  dir.Write("TWINCULL.CFG", "AREA A1\r\n");
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO", "--version"});
  EXPECT_EQ(result.exitCode, 99);
  EXPECT_TRUE(result.output.ends_with("\nUnknown Command: \"--VERSION\"\n")) << result.output;
}

TEST(FirstArgument, HelpBoxStaysAsItWas) {
  TempDir dir;
  for (const char* help : {"?", "/?", "-?", "-h", "--help"}) {
    ProgramResult result = RunProgram(TWINCULL_BIN, {help});
    EXPECT_EQ(result.exitCode, 0) << help;
    // As plain lines the box's first line stands where the banner's bottom border was:
    // 2 banner lines, 18 box lines, the border.
    EXPECT_EQ(CountLines(result.output), 21u) << result.output;
    EXPECT_NE(result.output.find("Twincull V2.8 - File Area Duplicate File Remover"), std::string::npos);
    EXPECT_NE(result.output.find("\xe2\x94\x82 -T...  Set Temporary storage area to \"...\""),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("version"), std::string::npos) << result.output;
  }
}

TEST(FirstArgument, HelpOnlyAsTheFirstArgumentAndSpelledExactly) {
  TempDir dir;
  dir.Write("TWINCULL.CFG", "AREA A1\r\n");
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-GO", "--help"}, "--HELP"}, {{"-H"}, "-H"}, {{"--HELP"}, "--HELP"}, {{"-help"}, "-HELP"}};
  for (const auto& [arguments, shown] : cases) {
    ProgramResult result = RunProgram(TWINCULL_BIN, arguments);
    EXPECT_EQ(result.exitCode, 99) << shown;
    EXPECT_TRUE(result.output.ends_with("\nUnknown Command: \"" + std::string(shown) + "\"\n"))
        << result.output;
  }
}

}  // namespace
