// Renaming one copy of a duplicate pair, in its directory and in its description list.
#pragma once

#include "common/short_string.h"

// Asks for the new name first; yes when the pair is dealt with (renamed, or confirmed
// while ReportOnly keeps everything), no when declined or the rename failed.
bool RenameListedFile(const ShortString& line);
// The same without asking, for the automatic choice under RenameInstead.
bool RenameWithoutAsking(const ShortString& line);
