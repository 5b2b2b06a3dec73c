#include "twincull/removal/delete_dupe.h"

#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/filelist/areas.h"
#include "twincull/run/failure_report.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/ui/locked_box.h"
#include "twincull/run/log.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/run_options.h"

namespace {

// Erases the file, after a complete copy to the holding area when there is one.
// False, shown and logged, when the file is still in its area.
bool RemoveFromArea(const ShortString& path, const ShortString& name) {
  // A file already gone leaves only its entry to remove.
  if (!FileExists(path)) return true;
  if (!RunOptions.TempArea.empty()) {
    ShortString held = RunOptions.TempArea + name;
    if (int error = dos::ReplaceWithCopy(held, path)) {
      ReportFailure("Unable to move " + path + " to " + held, error);
      return false;
    }
  }
  int error = dos::Delete(path);
  if (error && error != dos::kFileNotFound) {
    ReportFailure("Unable to delete " + path, error);
    return false;
  }
  return true;
}

}  // namespace

bool DeleteDupe(const ShortString& line) {
  ShortString name = ListName(line);
  int area = ListArea(line);
  ShortString dir = AreaDirectory(area);
  ShortString path = dir + name;
  if (IsReadOnly(path)) {
    ShowLockedBox();
    return false;
  }
  if (RunOptions.ReportOnly) return true;
  WriteLog("Delete: " + path);
  if (!RemoveFromArea(path, name)) return false;
  CurrentArea = static_cast<int16_t>(area);
  KillDesc(name, dir);
  return true;
}
