/*
 * Checks the run log and the duplicate report by writing them into a temporary directory under a
 * fixed clock and reading the files back. Tests set the global RunOptions and RunTotals, then call
 * WriteLog or the StartReport, ReportLine, EndReport sequence, and compare the file text with
 * CRLF-joined lines. LoadOptionsWith reads TWINCULL.CFG and the switches, so the log shows which
 * settings are echoed while being read. Failing writes and fatal I/O errors run under EXPECT_EXIT,
 * which checks that the process ends with a DOS error code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fatal.h"
#include "common/files.h"
#include "platform/dos_errors.h"
#include "tests/support/fake_clock.h"
#include "tests/support/load_options.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"
#include "twincull/run/log.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

// Every file the tests read is named relative to dir_, so the code under test writes into it; the
// fixed clock makes each time stamp predictable.
class LogAndReport : public ::testing::Test {
 protected:
  FakeClock clock_{{2026, 12, 5, 9, 7, 3}};
  TempDir dir_;
};

// Ends every line with CRLF, the last one too, so {"a", "b"} gives "a\r\nb\r\n" and an empty list
// gives an empty string.
std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::string kDateLine = "Dec 05 09:07:03";
// The report's first line is 14 spaces, the title, and the same time stamp as kDateLine.
const std::string kHeader =
    std::string(14, ' ') + "Start Twincull Duplicate File Report Dec 05 09:07:03";

TEST_F(LogAndReport, NoLogFileWritesNothing) {
  WriteLog("Done.");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// OFFSET 40 comes before LOGFILE, so it is not logged; later lines are appended behind first.log's
// existing text and a date line, with values upper-cased and TEMPAREA given a trailing backslash,
// while CHECKSIZE and AREA write nothing.
TEST_F(LogAndReport, ConfigurationLogAndSwitchLogEachGetTheirLines) {
  dir_.Write("first.log", "earlier start\r\n");
  dir_.Write("TWINCULL.CFG",
             "OFFSET 40\r\nLOGFILE first.log\r\nareafile Areas.lst\r\nOFFSET 50\r\n"
             "TEMPAREA hold\r\nCHECKSIZE\r\nAREA x\r\n");
  // The switches come after the configuration: -L moves logging to a new file, and -O60 and -T
  // leave no line in it.
  LoadOptionsWith({"-Lsecond.log", "-O60", "-Tc:\\x\\"});
  WriteLog("Done.");
  EXPECT_EQ(dir_.Read("first.log"),
            Text({"earlier start", kDateLine, "Logfile set to \"FIRST.LOG\"",
                  "Area List File set to \"AREAS.LST\"", "Offset set to 50 spaces.",
                  "TempArea set to \"HOLD\\\""}));
  // Switch texts are upper case, so the new log gets an upper-case name.
  EXPECT_EQ(dir_.Read("SECOND.LOG"), Text({kDateLine, "Logfile set to \"SECOND.LOG\"", "Done."}));
}

// A bare LOGFILE ends logging, so the OFFSET line after it reaches no file.
TEST_F(LogAndReport, LogFileLineWithoutValueStopsLogging) {
  dir_.Write("TWINCULL.CFG", "LOGFILE a.log\r\nLOGFILE\r\nOFFSET 40\r\nAREA x\r\n");
  LoadOptionsWith({});
  EXPECT_EQ(dir_.Read("a.log"), Text({kDateLine, "Logfile set to \"A.LOG\""}));
}

// The report's frame header with its criteria and preference.
std::string Frame(const std::string& criteria, const std::string& preference) {
  return Text({kHeader, "", "DUPLICATE FILE SEARCH CRITERIA:" + criteria,
               "DELETE SELECT PREFERENCE:" + preference, ""});
}

TEST_F(LogAndReport, StartReportWritesTheFrameHeader) {
  // What sets the options; the header they give.
  using Set = void (*)(RunOptionsRecord&);
  const TestCase<Set, std::string> cases[] = {
      // nothing set
      {[](RunOptionsRecord&) {}, Frame(" None.", " Delete Second File.")},
      // only SameDate
      {[](RunOptionsRecord& o) { o.SameDate = true; }, Frame(" SameDate.", " Delete Second File.")},
      // all four criteria, NoNums not listed
      {[](RunOptionsRecord& o) {
         // NoNums is set but never listed, and the criteria keep the order CheckSize, SameDate,
         // CompareFiles, CheckExtension whatever order the flags are assigned in, as the next case
         // also shows.
         o.CheckSize = o.SameDate = o.CompareFiles = o.CheckExt = o.NoNums = true;
       },
       Frame(" CheckSize, SameDate, CompareFiles, CheckExtension.", " Delete Second File.")},
      // size and extension
      {[](RunOptionsRecord& o) {
         o.CheckExt = o.CheckSize = true;
         o.DeleteFirst = true;
       },
       Frame(" CheckSize, CheckExtension.", " Delete First File.")},
      {[](RunOptionsRecord& o) { o.KeepOldest = true; }, Frame(" None.", " Keep Oldest File.")},
      {[](RunOptionsRecord& o) { o.KeepNewest = true; }, Frame(" None.", " Keep Newest File.")},
      {[](RunOptionsRecord& o) { o.KeepOldestDir = true; }, Frame(" None.", " Oldest Directory.")},
      {[](RunOptionsRecord& o) { o.KeepNewestDir = true; }, Frame(" None.", " Newest Directory.")},
  };
  CheckTable(cases, [this](Set set) {
    RunOptions = RunOptionsRecord{};
    set(RunOptions);
    // An older report is left in place to show that StartReport replaces the file rather than
    // appending to it.
    dir_.Write("TWINCULL.RPT", "last week's report\r\n");
    StartReport();
    return dir_.Read("TWINCULL.RPT");
  });
}

TEST_F(LogAndReport, EndReportWritesTheFooter) {
  RunOptions.ReportFile = "WEEKLY.RPT";
  StartReport();
  // AppendLine adds a line to the file directly, between the frame and the footer.
  AppendLine("WEEKLY.RPT", "a pair line");
  EndReport();
  const std::vector<std::string> frame = {kHeader, "", "DUPLICATE FILE SEARCH CRITERIA: None.",
                                          "DELETE SELECT PREFERENCE: Delete Second File.", ""};
  std::vector<std::string> complete = frame;
  complete.insert(complete.end(), {"a pair line", "", "End of report."});
  EXPECT_EQ(dir_.Read("WEEKLY.RPT"), Text(complete));

  // With Aborted set, the footer gains an empty line and "Output aborted..." before "End of
  // report.", and the second StartReport has replaced the first report.
  RunTotals.Aborted = true;
  StartReport();
  EndReport();
  std::vector<std::string> aborted = frame;
  aborted.insert(aborted.end(), {"", "Output aborted...", "End of report."});
  EXPECT_EQ(dir_.Read("WEEKLY.RPT"), Text(aborted));
}

TEST_F(LogAndReport, PairLinesReachTheReportInOrderEvenWhenTheProgramEndsOnAFault) {
  RunOptions.ReportFile = "R.RPT";
  StartReport();
  // 3000 lines check that ReportLine keeps their order and loses none before the footer.
  for (int i = 0; i < 3000; ++i) ReportLine("pair " + std::to_string(i));
  EndReport();
  std::string report = dir_.Read("R.RPT");
  EXPECT_NE(report.find("\r\n\r\npair 0\r\npair 1\r\n"), std::string::npos);
  EXPECT_NE(report.find("pair 2998\r\npair 2999\r\n\r\nEnd of report.\r\n"), std::string::npos);
  // A fatal error still writes what was gathered before it.
  StartReport();
  // FatalIoError ends the child with the given DOS code; the report then holds the frame and the
  // gathered line, with no footer.
  EXPECT_EXIT(
      {
        ReportLine("gathered");
        FatalIoError(dos::kReadError, "read", "X");
      },
      ::testing::ExitedWithCode(dos::kReadError), "");
  EXPECT_EQ(dir_.Read("R.RPT").substr(kHeader.size() + 2),
            "\r\nDUPLICATE FILE SEARCH CRITERIA: None.\r\n"
            "DELETE SELECT PREFERENCE: Delete Second File.\r\n\r\ngathered\r\n");
}

TEST_F(LogAndReport, UnwritableFilesEndTheProgramWithTheirDosError) {
  RunOptions.ReportFile = "NODIR\\X.RPT";
  // A missing directory gives exit code 3 and a file with only owner read permission gives 5, for
  // the report and the log alike.
  EXPECT_EXIT(StartReport(), ::testing::ExitedWithCode(3), "");
  dir_.Write("LOCKED.RPT", "kept\r\n");
  std::filesystem::permissions(dir_.path() / "LOCKED.RPT", std::filesystem::perms::owner_read);
  RunOptions.ReportFile = "LOCKED.RPT";
  EXPECT_EXIT(StartReport(), ::testing::ExitedWithCode(5), "");
  RunOptions.LogFile = "NODIR\\X.LOG";
  EXPECT_EXIT(WriteLog("Done."), ::testing::ExitedWithCode(3), "");
}

}  // namespace
