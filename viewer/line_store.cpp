/*
 * Reads a file's lines into a LineStore, charging each against the byte budget and stopping, with
 * complete cleared, once the budget runs low.
 */
#include "viewer/line_store.h"

#include <algorithm>

#include "common/text_file.h"

namespace {
// Reading stops once a line of full width might no longer fit.
constexpr int kLowWater = 80;
}  // namespace

int StoredLineCost(const ShortString& line) {
  // An 80-character line costs (80+1+7)/8*8 = 88; an empty line costs 8.
  return (static_cast<int>(line.size()) + 1 + 7) / 8 * 8;
}

LineStore LoadLines(const ShortString& path) {
  LineStore store;
  TextReader file;
  // A nonzero result from Open returns the store unopened and empty.
  if (file.Open(path)) return store;
  store.opened = true;
  ShortString line;
  while (!file.AtEnd()) {
    if (store.freeBytes <= kLowWater) {
      store.complete = false;
      break;
    }
    file.ReadLine(line);
    line.resize(std::min(line.size(), kViewerLineWidth));
    store.freeBytes -= StoredLineCost(line);
    store.lines.push_back(line);
  }
  file.Close();
  return store;
}
