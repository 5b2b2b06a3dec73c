// The sample board of examples/board, copied as scripts/sample copies it: the dates a board
// collects over the years and a read-only CD-ROM area.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

void CopySampleBoard(const TempDir& dir);

// The environment a run on the copy needs: drive C: there, no beeps.
std::vector<std::string> SampleBoardEnvironment(const TempDir& dir);

// The names listed in a description list (upper case): the first word of every line that begins
// with a letter or digit; continuation lines, headings and blank lines list nothing.
std::set<std::string> ListedNames(const std::filesystem::path& list);

// The names of the files in a folder, in upper case.
std::set<std::string> FileNames(const std::filesystem::path& folder);
