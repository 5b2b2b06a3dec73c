// Taking a removed file's entry out of its area's description list.
#pragma once

#include "twincull/filelist/file_list_line.h"
#include "twincull/removal/list_rewrite.h"

// The file's list without its entry line and continuation lines (its removedLines), ready
// to be put in place once the file has gone.
ListRewrite KillDesc(const FileListLine& file);
