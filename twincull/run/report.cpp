#include "twincull/run/report.h"

#include <string>

#include "common/dates.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/process.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

// A write per line costs more than the scan's own work on a large board.
constexpr size_t kReportBlock = 65536;

std::string& Gathered() {
  static std::string gathered;
  return gathered;
}

ShortString CriteriaText() {
  ShortString text;
  if (RunOptions.CheckSize) text += " CheckSize,";
  if (RunOptions.SameDate) text += " SameDate,";
  if (RunOptions.CompareFiles) text += " CompareFiles,";
  if (RunOptions.CheckExt) text += " CheckExtension,";
  if (text.empty()) text = " None.";
  if (text.back() == ',') text.back() = '.';
  return text;
}

ShortString PreferenceText() {
  ShortString text = RunOptions.DeleteFirst ? " Delete First File." : " Delete Second File.";
  if (RunOptions.KeepOldest) text = " Keep Oldest File.";
  if (RunOptions.KeepNewest) text = " Keep Newest File.";
  if (RunOptions.KeepOldestDir) text = " Oldest Directory.";
  if (RunOptions.KeepNewestDir) text = " Newest Directory.";
  return text;
}

}  // namespace

void StartReport() {
  ForgetReport();
  EraseFile(RunOptions.ReportFile);
  ReportLine(CenterText("Start Twincull Duplicate File Report " + DateTimeText()));
  ReportLine("");
  ReportLine("DUPLICATE FILE SEARCH CRITERIA:" + CriteriaText());
  ReportLine("DELETE SELECT PREFERENCE:" + PreferenceText());
  ReportLine("");
  FlushReport();
}

void EndReport() {
  ReportLine("");
  if (RunTotals.Aborted) ReportLine("Output aborted...");
  ReportLine("End of report.");
  FlushReport();
}

void ReportLine(const ShortString& line) {
  // Without a report file (an interactive run frames none) the line goes nowhere.
  if (RunOptions.ReportFile.empty()) return;
  static bool flushedAtExit = (platform::AddExitHandler(FlushReport), true);
  (void)flushedAtExit;
  std::string& gathered = Gathered();
  gathered.append(line).append("\r\n");
  if (gathered.size() >= kReportBlock) FlushReport();
}

void FlushReport() {
  static std::string block;
  // Taken out first: a failed write ends the program, whose exit must not write it again.
  block.swap(Gathered());
  if (!block.empty()) AppendText(RunOptions.ReportFile, block);
  block.clear();
}

void ForgetReport() { Gathered().clear(); }
