#include "twincull/removal/stop_recovery.h"

#include "common/board_lock.h"
#include "platform/stop_signals.h"
#include "twincull/removal/holding_recovery.h"
#include "twincull/removal/waiting_lists.h"

std::vector<ShortString> FinishWhatAStopLeft(const std::vector<AreaLine>& areas,
                                             bool tellWhatIsMissing) {
  std::vector<ShortString> told;
  // Finishing is a step of its own: a stop signal waits for it and for the lock to go.
  platform::HoldStopSignals(nullptr);
  BoardLock lock;
  if (!lock.TryTake()) {
    platform::ReleaseStopSignals();
    return told;
  }
  // A record is judged by its area's list as that list stands once finished.
  FinishWaitingLists(areas, told);
  FinishHoldingArea(areas, told);
  if (tellWhatIsMissing) TellWhatHoldingAreaLacks(told);
  lock.Release();
  platform::ReleaseStopSignals();
  return told;
}
