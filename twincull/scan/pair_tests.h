// Whether two neighbouring file-list lines are a duplicate pair.
#pragma once

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"

bool IsDupePair(const FileListLine& first, const FileListLine& second);
bool NamesMatchIgnoringVersion(const ShortString& first, const ShortString& second);
// The two listed files hold the same bytes.
bool FilesIdentical(const FileListLine& first, const FileListLine& second);
