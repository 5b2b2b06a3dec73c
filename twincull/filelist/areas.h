// File areas: their AREA lines, their codes and the two area tables of a run.
#pragma once

#include <cstdint>
#include <vector>

#include "common/short_string.h"
#include "platform/dos_directory.h"

// An area's own description list, in its directory.
inline constexpr const char* kDefaultDescriptionList = "FILES.BBS";

// The area whose description list is being read or changed.
extern int16_t CurrentArea;

// Stops the program when the area list defines no area, or more than codes can tell apart.
void CheckAreas();
// Numbers the areas, writes the area tables and reads every description list into the file list.
void BuildFileList();
ShortString AreaCodeOf(int index);
// The index of the code in the first two characters of `text`.
int AreaIndexOf(const ShortString& text);
// The area's directory with its trailing backslash.
ShortString AreaDirectory(int index);
// The area's directory as found on disk, once per run when the file list is built.
dos::Directory& AreaDirectoryOnDisk(int index);
// The areas whose directory is the directory of `area` on disk, however their AREA lines name
// it: the area itself first, then the others in order. Found once per run.
const std::vector<int>& AreasSharingDirectory(int area);
// The alternate description list of CurrentArea, or `defaultPath` when it has none.
ShortString DescriptionListPath(const ShortString& defaultPath);
// Makes `area` the CurrentArea and answers its description list: its alternate list, or
// FILES.BBS in `dir` (with its trailing backslash). The one place CurrentArea is set.
ShortString SelectArea(int area, const ShortString& dir);
// Forgets the tables read so far; a run calls it when it deletes them.
void ForgetAreaTables();
