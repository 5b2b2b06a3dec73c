#pragma once

#include "twincull/filelist/file_list_line.h"

// One duplicate pair: the operator decides it, or the automatic choice does.
void PairPrompt(const FileListLine& first, const FileListLine& second);
