// The temporary files a run owns in the working directory.
#pragma once

inline constexpr const char* kAreaTable = "$AREA.TMP";
inline constexpr const char* kAltListTable = "$ALT_DSC.TMP";
inline constexpr const char* kFileList = "$FILES.TMP";
inline constexpr const char* kSortedList = "$SORTED.TMP";
// What the view commands wrote, for the viewer.
inline constexpr const char* kViewOutput = "$VIEWIT.TMP";

// Deletes the previous run's tables and file list and creates the file list empty.
void PrepareRunFiles();
// Deletes the tables and the file list at the end of a run, and the sort's output and parts and
// the view commands' output that a run ended during them leaves.
void RemoveRunFiles();
