#include "twincull/removal/stop_recovery.h"

#include "common/board_lock.h"
#include "twincull/removal/holding_recovery.h"
#include "twincull/removal/waiting_lists.h"

std::vector<ShortString> FinishWhatAStopLeft(const std::vector<AreaLine>& areas,
                                             bool tellWhatIsMissing) {
  std::vector<ShortString> told;
  BoardLock lock;
  if (!lock.TryTake()) return told;
  // A record is judged by its area's list as that list stands once finished.
  FinishWaitingLists(areas, told);
  FinishHoldingArea(areas, told);
  if (tellWhatIsMissing) TellWhatHoldingAreaLacks(told);
  lock.Release();
  return told;
}
