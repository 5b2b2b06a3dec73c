/*
 * Picks the name a removed file takes in the holding area: its own name if free, else the first
 * free numbered ~N variant, each candidate checked on disk.
 */
#include "twincull/removal/held_name.h"

#include <algorithm>
#include <string>

#include "common/strings.h"
#include "platform/dos_fs.h"
#include "twincull/removal/nuked_list.h"
#include "twincull/run/holding_area.h"
#include "twincull/run/run_options.h"

namespace {

constexpr size_t kBaseMax = 8;
// Numbers up to this one are tried before giving up with an empty name and no error.
constexpr int kLastNumber = 999999;

// Whether the name is free: 0 and `free` set, or the DOS error of looking at it.
int LookAt(const ShortString& name, bool& free) {
  free = false;
  // The NUKED list's own name is never free, whatever its case.
  if (UpperCase(name) == kNukedList) return dos::kOk;
  dos::DirEntry entry;
  int error = dos::GetEntry(RunOptions.TempArea + name, entry);
  free = error == dos::kFileNotFound;
  return error == dos::kOk || free ? dos::kOk : error;
}

}  // namespace

int FreeHeldName(const ShortString& name, ShortString& heldName) {
  heldName.clear();
  bool free = false;
  if (int error = LookAt(name, free)) return error;
  if (free) {
    heldName = name;
    return dos::kOk;
  }
  size_t dot = name.find('.');
  ShortString base = name.substr(0, dot);
  ShortString extension = dot == ShortString::npos ? "" : name.substr(dot);
  for (int number = 1; number <= kLastNumber; ++number) {
    ShortString suffix = "~" + std::to_string(number);
    // The base keeps eight minus the suffix length, at least one character: "~1" keeps 6
    // ("LONGNAME.ZIP" gives "LONGNA~1.ZIP"), "~123456" keeps 1.
    size_t keep = std::max<size_t>(1, kBaseMax - std::min(kBaseMax, suffix.size()));
    ShortString candidate = base.substr(0, keep) + suffix + extension;
    if (int error = LookAt(candidate, free)) return error;
    if (free) {
      heldName = candidate;
      return dos::kOk;
    }
  }
  return dos::kOk;
}
