// Taking a removed file's entry out of its area's description list.
#pragma once

#include <string>
#include <vector>

#include "twincull/filelist/file_list_line.h"
#include "twincull/removal/list_rewrite.h"

// Takes the entry line (at the index) and the continuation lines below it out of the list;
// answers them.
std::vector<std::string> TakeOutEntry(DescriptionList& list, size_t entry);
// The file's list without its entry lines and their continuation lines (its removedLines), ready
// to be put in place once the file has gone.
ListRewrite KillDesc(const FileListLine& file);
