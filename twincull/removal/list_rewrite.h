// Reading a description list whole and putting a rewritten one in its place without loss.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/short_string.h"

inline constexpr const char* kScratchList = "$$FILES.TMP";

// Every byte of a list: its lines, however long, each with the bytes that ended it.
struct DescriptionList {
  struct Line {
    std::string text;
    std::string ending;  // empty for a last line that had none
  };
  std::vector<Line> lines;
  std::string tail;  // an end-of-text mark and whatever follows it
};

// Reads the list; a failure to open or read it is fatal.
DescriptionList ReadDescriptionFile(const ShortString& path);
// Reads the list for a rewrite; false, with "Unable to open " shown and logged, when it is missing.
bool ReadListForRewrite(const ShortString& path, DescriptionList& list);
// The entry line of `name`: the first of exactly that spelling, else the first without
// regard to ASCII case.
std::optional<size_t> FindEntryLine(const DescriptionList& list, const ShortString& name);
// The beep and "Description not found for " on the screen and in the log.
void ReportNoEntry(const ShortString& dir, const ShortString& name);
// Writes the list to $$FILES.TMP and replaces the file at `path` with it in one step.
// On failure the file is as it was, $$FILES.TMP stays, and the failure is shown and logged.
bool ReplaceDescriptionList(const ShortString& path, const DescriptionList& list);
