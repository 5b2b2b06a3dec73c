#pragma once

#include "common/short_string.h"
#include "platform/dos_directory.h"
#include "twincull/filelist/board_own_files.h"
#include "twincull/filelist/list_observer.h"
#include "twincull/filelist/listed_names.h"
#include "twincull/run/file_outcome.h"

// Appends one file-list line (name, space, the area's code) per file that the list at
// `listPath` names, telling `observer` of each; a line naming one of the board's `ownFiles` is
// left out. `directory` is the area's directory as found for the run. The list is opened all
// the same, and its names taken from `ahead` when a worker took it apart already. Answers kNone,
// or the kNoList note when the list cannot be opened.
OutcomeNote ReadDescriptionList(int area, dos::Directory& directory, const ShortString& listPath,
                                BoardOwnFiles& ownFiles, FileListObserver& observer,
                                ListedAhead* ahead = nullptr);
