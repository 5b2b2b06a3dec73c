// The sample board of examples/board, copied as scripts/sample copies it: the dates a board
// collects over the years and a read-only CD-ROM area.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

void CopySampleBoard(const TempDir& dir);

// The areas of the sample board that list files: how a report names their files, their folder
// and their list.
struct SampleArea {
  const char* reportDir;
  const char* folder;
  const char* list;
};
inline constexpr SampleArea kSampleAreas[] = {
    {"C:\\FILES\\UPLOADS\\", "FILES/UPLOADS", "FILES/UPLOADS/FILES.BBS"},
    {"C:\\FILES\\UTILS\\", "FILES/UTILS", "FILES/UTILS/FILES.BBS"},
    {"C:\\FILES\\ARCHIVE\\", "FILES/ARCHIVE", "FILES/LISTS/ARCHIVE.LST"},
    {"C:\\FILES\\CDROM\\", "FILES/CDROM", "FILES/CDROM/FILES.BBS"},
    {"LINUX-FILES\\", "linux-files", "linux-files/files.bbs"},
};

// Every file below the board but its log (TWINCULL.LOG), with its bytes.
std::map<std::string, std::string> BoardFiles(const TempDir& board);

// The environment a run on the copy needs: drive C: there, no beeps.
std::vector<std::string> SampleBoardEnvironment(const TempDir& dir);

// The names listed in a description list (upper case): the first word of every line that begins
// with a letter or digit; continuation lines, headings and blank lines list nothing.
std::set<std::string> ListedNames(const std::filesystem::path& list);

// The names of the files in a folder, in upper case.
std::set<std::string> FileNames(const std::filesystem::path& folder);
