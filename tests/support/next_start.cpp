/*
 * Checks a board after a failed or killed run. When the board is not already finished, it starts
 * the program once more and counts what that next start still leaves wrong. Consistent combines
 * the three checks: list entries against files, waiting lists in both folders, and holding-area
 * records. StartAndCount adds to the two counters, which Report prints and expects to be zero.
 */
#include "tests/support/next_start.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/holding_check.h"
#include "tests/support/list_check.h"
#include "tests/support/run_program.h"

namespace {

size_t Waiting(const std::filesystem::path& area, const std::filesystem::path& hold) {
  return WaitingLists(area).size() + WaitingLists(hold).size();
}

bool Consistent(const std::filesystem::path& area, const std::filesystem::path& hold) {
  return EntriesWithoutFiles(area / "FILES.BBS", area).empty() && Waiting(area, hold) == 0 &&
         CheckHoldingArea(hold).Complete();
}

}  // namespace

bool NextStartFindings::StartAndCount(const std::string& program, const std::filesystem::path& area,
                                      const std::filesystem::path& hold, const std::string& where) {
  // A board left as it must be has nothing for the next start to finish.
  if (Consistent(area, hold)) return false;
  ProgramResult next = RunProgram(program, {}, {"TWINCULL_QUIET=1"});
  // At 128 or more the next start itself counts as killed.
  EXPECT_LT(next.exitCode, 128) << where << ": " << next.output;
  std::vector<std::string> orphans = EntriesWithoutFiles(area / "FILES.BBS", area);
  size_t waiting = Waiting(area, hold);
  // Orphan entries and waiting lists together add one inconsistent list for the run, however many
  // there are.
  if (!orphans.empty() || waiting > 0) {
    ++inconsistentLists;
    ADD_FAILURE() << where << ": after the next start " << orphans.size()
                  << " entries without files, " << waiting << " new lists waiting";
  }
  HoldingState holding = CheckHoldingArea(hold);
  if (!holding.Complete()) {
    // Each unmatched copy and each unmatched record counts once, so one run can add several.
    missingRecords +=
        static_cast<int>(holding.copiesWithoutRecord.size() + holding.recordsWithoutCopy.size());
    ADD_FAILURE() << where << ": after the next start " << holding.copiesWithoutRecord.size()
                  << " held copies without a record, " << holding.recordsWithoutCopy.size()
                  << " records without their copy";
  }
  return true;
}

void NextStartFindings::Report(int injected) const {
  std::printf(
      "%d faults injected; after the next start %d inconsistent lists, %d missing records\n",
      injected, inconsistentLists, missingRecords);
  EXPECT_EQ(inconsistentLists, 0);
  EXPECT_EQ(missingRecords, 0);
}
