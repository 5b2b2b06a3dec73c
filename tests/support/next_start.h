// What the fault loops count once the next run has started after a failed or killed one.
#pragma once

#include <filesystem>
#include <string>

struct NextStartFindings {
  int inconsistentLists = 0;  // a list naming a file that is not there, or a new list waiting
  int missingRecords = 0;     // a held copy without its record, or a record without its copy

  // Unless the board is already as the next start must leave it (the list of `area` names only
  // files in `area`, no new list waits there or in `hold`, every held copy has its record and
  // every record its copy), starts `program` (twincull, or unnuke to list) in the working folder
  // as the next run and counts what it left; each finding also fails the test, naming `where`.
  // Answers whether it started the program.
  bool StartAndCount(const std::string& program, const std::filesystem::path& area,
                     const std::filesystem::path& hold, const std::string& where);
  // Prints the figures after `injected` faults and expects them to be zero.
  void Report(int injected) const;
};
