// File areas: the check of their AREA lines, the file list read from them and the two area
// tables of a run.
#pragma once

#include <cstdint>
#include <vector>

#include "common/short_string.h"
#include "platform/dos_directory.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/list_observer.h"

// The area whose description list is being changed: the last one SelectArea chose.
extern int16_t CurrentArea;

// What reading the areas into the file list came to.
struct FileListBuilt {
  int areas = 0;
  int unreadable = 0;  // areas whose description list could not be opened
  OutcomeNote firstUnreadable;  // why the first of them could not be
};

// Stops the program when the area list defines no area, or more than codes can tell apart;
// answers its AREA lines, read once for every run.
std::vector<AreaLine> CheckAreas();
// Numbers the areas, writes the area tables and reads every description list into the file
// list, telling `observer` of each step.
FileListBuilt BuildFileList(const std::vector<AreaLine>& areas, FileListObserver& observer);
// The area's directory with its trailing backslash.
ShortString AreaDirectory(int index);
// The area's directory as found on disk, once per run when the file list is built.
dos::Directory& AreaDirectoryOnDisk(int index);
// How many areas the run's tables hold.
int AreaCount();
// The areas whose directory is the directory of `area` on disk, however their AREA lines name
// it: the area itself first, then the others in order. Found once per run.
const std::vector<int>& AreasSharingDirectory(int area);
// Makes `area` the CurrentArea and answers its description list (AreaLine::ListPath): its
// alternate list, or FILES.BBS in `dir` (with its trailing backslash). The one place
// CurrentArea is set.
ShortString SelectArea(int area, const ShortString& dir);
// Forgets the tables read so far; a run calls it when it deletes them.
void ForgetAreaTables();
