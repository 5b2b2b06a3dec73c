#include "twincull/ui/key_wait.h"

#include "mouse/mouse.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "twincull/ui/screen_saver.h"

char LastKey = 0;

uint16_t IdleDeadline(uint16_t ticks) {
  uint32_t sum = static_cast<uint32_t>(ticks) + IdleTicks;
  return static_cast<uint16_t>(sum < 65535 ? sum : sum - 65535);
}

namespace {

// The clock tick at which the tick counter next equals the idle deadline.
uint64_t IdleDeadlineTick() {
  uint64_t now = platform::TheClock().Ticks();
  auto ticks = static_cast<uint16_t>(now);
  return now + static_cast<uint16_t>(IdleDeadline(ticks) - ticks);
}

int Wait(const ShortString& keySet, bool clicks) {
  // Without a terminal nobody can answer: the prompt stays as a line and the wait ends as if
  // its first key came.
  if (!platform::KeyboardAttached()) {
    platform::FinishPendingLine();
    LastKey = keySet.empty() ? '\0' : keySet[0];
    return 1;
  }
  if (clicks) MouseButtons = 0;
  MouseClickWait takingClicks(clicks && MousePresent);
  uint64_t deadline = IdleDeadlineTick();
  for (;;) {
    if (clicks && MousePresent) MouseRead(MouseButtons, MouseColumn, MouseRow);
    // Reached or passed: a wait that blocks cannot see every tick go by.
    if (platform::TheClock().Ticks() >= deadline) {
      ScreenSaver();
      deadline = IdleDeadlineTick();
    }
    if (clicks && MouseButtons != 0) return 0;
    if (platform::KeyPressed()) {
      LastKey = static_cast<char>(platform::ReadKey());
      size_t position = keySet.find(LastKey);
      if (position != ShortString::npos) return static_cast<int>(position) + 1;
      continue;
    }
    platform::WaitForKey(deadline);
  }
}

}  // namespace

int WaitKey(const ShortString& keySet) {
  return Wait(keySet, false);
}

int WaitKeyOrClick(const ShortString& keySet) {
  return Wait(keySet, true);
}
