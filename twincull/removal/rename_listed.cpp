/*
 * Renames one listed copy of a duplicate pair. The list line gives the file's name and area,
 * MakeUniqueName picks a free suffixed name, and the operator may be asked to confirm. The file is
 * then renamed on disk and its description entry follows. A ReportOnly run stops after the
 * question and still counts the pair as dealt with.
 */
#include "twincull/removal/rename_listed.h"

#include "common/strings.h"
#include "platform/console.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/areas.h"
#include "twincull/run/failure_report.h"
#include "twincull/run/log.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/ui/dialogs.h"
#include "twincull/removal/rename_in_desc.h"
#include "twincull/removal/rename_unique.h"
#include "twincull/run/run_options.h"

namespace {

bool RenameChosen(const ShortString& line, bool ask) {
  ShortString name = ListName(line);
  int area = ListArea(line);
  ShortString dir = AreaDirectory(area);
  ShortString newName = MakeUniqueName(name);
  // Every suffix is taken: a listed name is never given twice.
  if (newName.empty()) {
    platform::ConsoleWriteLine("No unique name left for " + dir + name);
    WriteLog("No unique name left for " + dir + name);
    return false;
  }
  // A declined question returns false before anything is logged or touched.
  if (ask && !AreYouSure(" \"" + newName + "\"")) return false;
  if (RunOptions.ReportOnly) return true;
  WriteLog("Rename: " + dir + name + " to " + newName);
  // dos::Rename answers 0 on success; on failure the description list is left untouched.
  if (int error = dos::Rename(dir + name, dir + newName)) {
    ReportFailure("Unable to rename " + dir + name + " to " + newName, error);
    return false;
  }
  // CurrentArea is set to the renamed file's area only after the disk rename succeeds, ahead of
  // the description update.
  CurrentArea = static_cast<int16_t>(area);
  RenameInDesc(name, newName, dir);
  return true;
}

}  // namespace

bool RenameListedFile(const ShortString& line) { return RenameChosen(line, true); }

bool RenameWithoutAsking(const ShortString& line) { return RenameChosen(line, false); }
