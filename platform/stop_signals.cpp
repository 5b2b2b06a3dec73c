#include "platform/stop_signals.h"

#include <utility>

#include "platform/internal/signals.h"
#include "platform/process.h"

namespace platform {
namespace {

StopCleanUp heldCleanUp = nullptr;
// The clean-up is under way: a stop point it reaches does not end the program before it is done.
bool ending = false;

}  // namespace

void HoldStopSignals(StopCleanUp cleanUp) {
  heldCleanUp = cleanUp;
  SetStopSignalsHeld(true);
}

void ReleaseStopSignals() {
  // Released first: a signal that comes after the look below ends the program by itself.
  SetStopSignalsHeld(false);
  heldCleanUp = nullptr;
  if (int signalNumber = NotedSignal()) ExitProgramBySignal(signalNumber);
}

void StopPoint() {
  int signalNumber = NotedSignal();
  if (signalNumber == 0 || ending) return;
  ending = true;
  if (StopCleanUp cleanUp = std::exchange(heldCleanUp, nullptr)) cleanUp();
  ExitProgramBySignal(signalNumber);
}

bool StopSignalNoted() {
  return NotedSignal() != 0;
}

}  // namespace platform
