// Moving a file to a name that nothing has, without ever replacing what is there.
#pragma once

#include "common/short_string.h"
#include "twincull/run/file_outcome.h"

// In one rename; to another file system, as a complete flushed copy that takes the name
// before the file is erased. Something of that name there, in any case, fails it (5). On
// failure the file is where it was, no copy is left, and the note says which step failed;
// should the copy not be erased either, the note names it, or it keeps the scratch name
// "$UNNUKE.TMP" when it has not taken the name yet.
OutcomeNote MoveWithoutReplacing(const ShortString& from, const ShortString& to);
