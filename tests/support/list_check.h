// What the removal tests check of a description list after a run, whatever befell it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The entries of the list (its lines that start in column 1, by their first word) that name
// no file in `dir`.
std::vector<std::string> EntriesWithoutFiles(const std::filesystem::path& list,
                                             const std::filesystem::path& dir);
// The content of each new list left waiting beside its list in `dir` ($$TWINCULL-...).
std::vector<std::string> WaitingLists(const std::filesystem::path& dir);
