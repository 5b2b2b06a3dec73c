#include "twincull/removal/stop_recovery.h"

#include "twincull/removal/holding_recovery.h"
#include "twincull/removal/waiting_lists.h"

void FinishWhatAStopLeft(const std::vector<AreaLine>& areas) {
  // A record is judged by its area's list as that list stands once finished.
  FinishWaitingLists(areas);
  FinishHoldingArea(areas);
}
