/*
 * Runs the upload check as a program of its own. It loads options and areas while logging is
 * muted, and requires every given file to open. It then collects duplicates across the area lists
 * and reports each unreadable list. Each duplicate goes to standard output and the log, and the
 * findings become the exit code.
 */
#include "twincull/check/check_program.h"

#include <deque>
#include <string>
#include <vector>

#include "common/fatal.h"
#include "common/strings.h"
#include "platform/console.h"
#include "platform/standard_output.h"
#include "twincull/check/upload_check.h"
#include "twincull/filelist/areas.h"
#include "twincull/run/log.h"
#include "twincull/run/options.h"

namespace {

constexpr int kNoDupe = 0;
constexpr int kSomeDupe = 1;

// The areas as any start reads them; the log is to hold the duplicates alone.
std::vector<AreaLine> LoadBoard(const std::vector<std::string>& switches) {
  // Lives until the return, so loading options and areas writes nothing to the log.
  LogMuted muted;
  LoadOptions(switches);
  return CheckAreas();
}

void ShowUnreadable(const UnreadableList& list) {
  platform::ConsoleWriteLine("Unable to open " + UpperCase(list.path) + " (DOS error " +
                             IntToText(list.dosError) + ": " + list.hostReason + ")");
}

}  // namespace

int RunUploadCheck(const CheckRequest& request) {
  // Comes first, so console lines from the steps below go to standard error.
  platform::ConsoleLinesToStandardError();
  if (request.files.empty())
    StopOnBadInput("No FILE to check: twincull [switches] --check FILE...");
  std::vector<AreaLine> areas = LoadBoard(request.switches);
  std::deque<Upload> uploads;
  for (const std::string& file : request.files)
    CheckIo(uploads.emplace_back(file).Readable(), "open", file);
  CheckFindings findings = FindUploadDupes(uploads, areas);
  for (const UnreadableList& list : findings.unreadable) ShowUnreadable(list);
  // With not one list read, "no duplicate" would be no answer at all.
  if (findings.listsRead == 0 && !findings.unreadable.empty()) {
    platform::ConsoleWriteLine("Not one description list could be read.");
    // Reached only when every list failed; exits with the first failed list's DOS error.
    return findings.unreadable.front().dosError;
  }
  for (const std::string& dupe : findings.dupes) {
    CheckIo(platform::WriteStandardOutput(dupe), "write", "standard output");
    WriteLog(dupe);
  }
  return findings.dupes.empty() ? kNoDupe : kSomeDupe;
}
