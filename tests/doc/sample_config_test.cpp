// The sample configuration that is installed with the documentation must run as it is,
// and with every keyword line that it leaves commented out switched on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string SampleConfig() {
  std::ifstream file(std::string(SOURCE_DIR) + "/doc/TWINCULL.CFG", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

ProgramResult RunOnSmallBoard(const TempDir& board, const std::string& config) {
  board.Write("TWINCULL.CFG", config);
  board.Write("AREALIST.TXT", "AREA C:\\FILES\\UPLOADS\r\nAREA C:\\FILES\\UTILS\r\n");
  board.Write("FILES/UPLOADS/FILES.BBS", "FOO.ZIP     Uploaded\r\n");
  board.Write("FILES/UTILS/FILES.BBS", "FOO.ZIP     Utility\r\n");
  board.Write("FILES/UPLOADS/FOO.ZIP", "same");
  board.Write("FILES/UTILS/FOO.ZIP", "same");
  return RunProgram(TWINCULL_BIN, {"-GO"},
                    {"TWINCULL_DRIVE_C=" + board.path().string(), "TWINCULL_QUIET=1"});
}

TEST(SampleConfig, RunsAsShippedWithTheSettingsItsCommentsDescribe) {
  TempDir board;
  ProgramResult result = RunOnSmallBoard(board, SampleConfig());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::string report = board.Read("TWINCULL.RPT");
  EXPECT_NE(report.find("DUPLICATE FILE SEARCH CRITERIA: CheckSize, CheckExtension.\r\n"
                        "DELETE SELECT PREFERENCE: Keep Oldest File.\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("FOO.ZIP(4,"), std::string::npos) << report;
  EXPECT_TRUE(board.Exists("TWINCULL.LOG"));
}

TEST(SampleConfig, EveryCommentedKeywordIsAcceptedWhenSwitchedOn) {
  // A line's leading ";" before a keyword goes; other comments stay as they are.
  std::string config;
  std::string sample = SampleConfig();
  for (size_t at = 0; at < sample.size(); ++at) {
    bool lineStart = at == 0 || sample[at - 1] == '\n';
    bool keyword = at + 1 < sample.size() && sample[at + 1] >= 'A' && sample[at + 1] <= 'Z';
    if (!(lineStart && sample[at] == ';' && keyword)) config += sample[at];
  }
  ASSERT_NE(config.find("\nTEMPAREA C:\\HOLD\n"), std::string::npos) << config;
  TempDir board;
  ProgramResult result = RunOnSmallBoard(board, config);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output.find("Unknown"), std::string::npos) << result.output;
  // A report-only run: the holding area named by the sample stays empty.
  EXPECT_TRUE(board.Exists("FILES/UPLOADS/FOO.ZIP"));
  EXPECT_TRUE(board.Exists("FILES/UTILS/FOO.ZIP"));
}

}  // namespace
