// What the removal and restore tests check of a holding area after a run, whatever befell it:
// every held copy has the record that leads to it, and every record leads to its copy. NUKED is
// read here by the documented record form, not by the programs' own reader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct HoldingState {
  std::vector<std::string> copiesWithoutRecord;  // held files that no record leads to
  std::vector<std::string> recordsWithoutCopy;   // records whose held copy is not there
  bool Complete() const { return copiesWithoutRecord.empty() && recordsWithoutCopy.empty(); }
};

// A record is a path line (in column 1, its first word with a drive or a separator), the held file
// being the name after its last separator, or the NAME of a path line that ends in " (held as
// NAME)". Of records that lead to one name (in any case), the last has the file.
HoldingState CheckHoldingArea(const std::filesystem::path& hold);
