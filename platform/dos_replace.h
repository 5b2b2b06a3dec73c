// Putting a complete copy of one file in the place of another, in one step.
#pragma once

#include <string>

namespace dos {

// Copies `source` into a new file created beside `destination`, with the permission bits
// (and owner, where allowed) of the file it replaces, or of the source when there is none,
// and the source's date stamp; flushes it to disk and renames it over `destination`.
// A read-only destination, a directory, or the source itself is never replaced (5).
// On any failure the destination is as it was and the new file is gone.
int ReplaceWithCopy(const std::string& destination, const std::string& source);

}  // namespace dos
