// Putting new text in place of a list (a description list, NUKED) in one step.
#pragma once

#include <string>

#include "common/short_string.h"

// The scratch files of a restore, in the working directory.
inline constexpr const char* kListScratch = "$$LIST.TMP";
inline constexpr const char* kNukedScratch = "$$NUKED.TMP";

// Writes the bytes to the scratch file; the DOS error, or 0.
int WriteScratch(const char* scratch, const std::string& bytes);
// A flushed copy of the scratch file takes the place of `path` in one rename; the DOS error
// (and `path` as it was), or 0.
int ReplaceFromScratch(const ShortString& path, const char* scratch);
// Both steps: `path` holds the bytes, or is as it was.
int ReplaceText(const ShortString& path, const std::string& bytes, const char* scratch);
