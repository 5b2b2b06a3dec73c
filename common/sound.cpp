/*
 * Drives the speaker. AlarmTones plays three falling tones of four timer ticks each through
 * WaitTicks. Beep holds one tone for two clock ticks. Each tone is silenced before the function
 * moves on or returns.
 */
#include "common/sound.h"

#include "common/dates.h"
#include "platform/clock.h"
#include "platform/speaker.h"

void AlarmTones() {
  for (int frequency : {1000, 800, 600}) {
    platform::SpeakerTone(frequency);
    WaitTicks(4);
    platform::SpeakerSilence();
  }
}

void Beep() {
  platform::SpeakerTone(1000);
  platform::Clock& clock = platform::TheClock();
  // 100 ms is about two ticks.
  clock.SleepUntil(clock.Ticks() + 2);
  platform::SpeakerSilence();
}
