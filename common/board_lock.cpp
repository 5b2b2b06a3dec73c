/*
 * Takes the board lock file through dos::ExclusiveLock. When another process holds it, Take stops
 * the program, naming that process's id if one was reported, while TryTake returns false. Any
 * other error goes to CheckIo.
 */
#include "common/board_lock.h"

#include <cstdint>
#include <string>

#include "common/fatal.h"
#include "platform/dos_errors.h"

void BoardLock::Take() {
  uint64_t holder = 0;
  int error = lock_.Take(kBoardLockFile, holder);
  if (error == dos::kSharingViolation) {
    // A holder of 0 means no process id came back, so the message falls back to "another process".
    std::string who = holder ? "process " + std::to_string(holder) : "another process";
    FatalStop(error, "Another run is at work here: " + who + " holds " + kBoardLockFile +
                         ". Nothing was changed.");
  }
  CheckIo(error, "lock", kBoardLockFile);
}

bool BoardLock::TryTake() {
  uint64_t holder = 0;
  int error = lock_.Take(kBoardLockFile, holder);
  if (error == dos::kSharingViolation) return false;
  CheckIo(error, "lock", kBoardLockFile);
  return true;
}
