// The operator's rename of one copy of a duplicate pair.
#pragma once

#include "twincull/filelist/file_list_line.h"

// Asks for the new name first; yes when the pair is dealt with (renamed, or confirmed
// while ReportOnly keeps everything), no when declined or the rename failed.
bool RenameListedFile(const FileListLine& file);
