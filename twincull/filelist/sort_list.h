#pragma once

#include <cstddef>

#include "twincull/filelist/byte_order_sort.h"

// Sorts $FILES.TMP and returns with the sorted list in its place: in byte order by the program
// itself (in parts of at most `partBytes` held in memory) when the sort program is SORT or
// SORT.EXE without switches, else through the command interpreter and the sort program. A sort
// that fails leaves no sorted list: putting it in place then fails, and that ends the program as
// every failed file operation does.
void SortFileList(size_t partBytes = kSortPartBytes);
