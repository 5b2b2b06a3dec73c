// The list sorted by the program itself, in byte order as the system's sort orders lines, in
// bounded memory: a list larger than a part is dealt into scratch files by ranges of keys sampled
// from it (by one byte after another where the samples do not split it), each small part is
// sorted in memory by a worker, and the parts are written in order.
#pragma once

#include <cstddef>
#include <string>

// The most bytes of the list that one part holds in memory while it is sorted.
inline constexpr size_t kSortPartBytes = 1024 * 1024;

// Writes the lines of the file `from` in byte order to the file `to` (created), each ended by
// LF; `from` stays as it was. A file operation that fails ends the program; a stop signal ends
// it between two parts.
void SortByByteOrder(const std::string& from, const std::string& to,
                     size_t partBytes = kSortPartBytes);
// Deletes the sort's scratch parts in the working directory: those of a sort that a stop ended,
// and those of a run that was killed outright.
void RemoveSortParts();
