#include "twincull/run/report.h"

#include "common/dates.h"
#include "common/files.h"
#include "common/strings.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

void WriteReport(const ShortString& line) {
  AppendLine(RunOptions.ReportFile, line);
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
  EraseFile(RunOptions.ReportFile);
  WriteReport(CenterText("Start Twincull Duplicate File Report " + DateTimeText()));
  WriteReport("");
  WriteReport("DUPLICATE FILE SEARCH CRITERIA:" + CriteriaText());
  WriteReport("DELETE SELECT PREFERENCE:" + PreferenceText());
  WriteReport("");
}

void EndReport() {
  WriteReport("");
  if (RunTotals.Aborted) WriteReport("Output aborted...");
  WriteReport("End of report.");
}
