/*
 * Formats one found area as a list line, appends it to the run's output file and echoes it on the
 * console. WriteArea writes the dated header comment once per run, using the GrabRun flag. It then
 * drops areas whose download directory matches an exclusion argument and lays out the rest with
 * AreaLine.
 */
#include "areagrab/area_line.h"

#include "areagrab/arguments.h"
#include "common/dates.h"
#include "common/files.h"
#include "platform/console.h"
#include "platform/process.h"

namespace {
constexpr size_t kFileListColumn = 41;
}

ShortString AreaLine(const ShortString& download, const ShortString& fileList) {
  ShortString line = "Area " + download;
  if (fileList.empty()) return Short(line);
  // Example: "Area C:\FILES\" is 14 characters, so it is padded to 40 and the file list starts in
  // column 41. A line of 40 or more characters gets one space instead.
  if (line.size() < kFileListColumn - 1) {
    line.resize(kFileListColumn - 1, ' ');
  } else {
    line += ' ';
  }
  return Short(line + fileList);
}

void WriteArea(GrabRun& run, const ShortString& download, const ShortString& fileList) {
  if (download.empty()) return;
  // Written before the exclusion test: a run that finds areas always marks itself.
  if (!run.HeaderWritten) {
    AppendLine(run.OutputFile, ";Update to TWINCULL.CFG on " + DateTimeText());
    run.HeaderWritten = true;
  }
  if (IsExcluded(download, platform::Arguments())) return;
  ShortString line = AreaLine(download, fileList);
  AppendLine(run.OutputFile, line);
  platform::ConsoleWriteLine(line);
}
