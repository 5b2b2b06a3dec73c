// The list of removed files kept in the holding area: a record is on disk before its file moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/short_string.h"

// One record appended to the holding area's NUKED list (made when it is missing) and flushed, so
// that a file never lies in the holding area without the record that leads to it.
class NukedRecordWrite {
 public:
  // Appends the lines, each ended by CR LF, at the list's end-of-text mark when its last 128
  // bytes hold one; the DOS error, or 0. A failure leaves the list as it was, as far as it can.
  int Append(const std::vector<std::string>& lines);
  // Takes the record out again when its file did not move after all; the DOS error, or 0.
  int TakeBack();

 private:
  bool created_ = false;
  uint64_t start_ = 0;    // where the record begins
  std::string replaced_;  // the end-of-text mark and what followed it, written over
};
