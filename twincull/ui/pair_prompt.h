#pragma once

#include "twincull/filelist/file_list_line.h"

// One duplicate pair: the operator decides it, or the automatic choice does. True when the first
// copy goes (reporting only: would go).
bool PairPrompt(const FileListLine& first, const FileListLine& second);
