// The viewer's lines, loaded within a fixed memory budget and freed after every view.
#pragma once

#include <vector>

#include "common/short_string.h"

inline constexpr int kViewerBudget = 20480;
inline constexpr size_t kViewerLineWidth = 80;

struct LineStore {
  bool opened = false;
  std::vector<ShortString> lines;  // line 1 at index 0
  int freeBytes = kViewerBudget;
  bool complete = true;  // the whole file was read
};

// What a stored line takes of the budget: its length and one byte, rounded up to 8 bytes.
int StoredLineCost(const ShortString& line);
// The file's lines, each cut to 80 characters, until the budget has 80 bytes or less left;
// nothing when the file cannot be opened.
LineStore LoadLines(const ShortString& path);
