// One run at a time in a working directory: a twincull run and an unnuke restore each hold its
// lock while they work on the run files there and on the board those files describe.
#pragma once

#include "platform/dos_lock.h"

inline constexpr const char* kBoardLockFile = "$TWINCULL.LCK";

class BoardLock {
 public:
  // Takes the lock, or ends the program before it changes anything: with exit code 32 and the
  // process that holds it named, or with the DOS error that kept the lock file from being made.
  void Take();
  // Takes the lock when no other process holds it; false, changing nothing, when one does.
  // Other failures end the program as for Take.
  bool TryTake();
  // Erases the lock file and gives the lock up; the program's end gives it up as well.
  void Release() { lock_.Release(); }

 private:
  dos::ExclusiveLock lock_;
};
