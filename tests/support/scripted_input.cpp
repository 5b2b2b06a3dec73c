/*
 * Plays a script of keys and mouse events to the program under test while standing in as its
 * clock, so time moves only when the program waits or sleeps. Add keeps events sorted by tick, and
 * Arrive moves each event that is due into the key and press queues. Polls that find nothing are
 * counted and throw ProgramSpins past the limit; Moved clears the count when something arrives, is
 * read, or time advances.
 */
#include "tests/support/scripted_input.h"

#include <algorithm>
#include <utility>

ScriptedInput::ScriptedInput(uint64_t startTick)
    : now_(startTick), replacedClock_(&platform::TheClock()) {
  platform::SetClock(this);
  replacement_ = std::make_unique<platform::ConsoleReplacement>(this);
}

ScriptedInput::~ScriptedInput() {
  // The console replacement goes before the clock is restored, undoing setup in reverse order.
  replacement_.reset();
  platform::SetClock(replacedClock_);
}

void ScriptedInput::Add(Event event) {
  // Kept in order of arrival, so a script may be written in any order.
  auto later = std::upper_bound(events_.begin(), events_.end(), event.tick,
                                [](uint64_t at, const Event& next) { return at < next.tick; });
  events_.insert(later, event);
}

void ScriptedInput::Keys(uint64_t tick, std::string_view bytes) {
  for (char byte : bytes) Add({tick, Event::Kind::kKey, static_cast<uint8_t>(byte), 0, 0});
}

void ScriptedInput::Press(uint64_t tick, uint8_t buttons, int column, int row) {
  Add({tick, Event::Kind::kPress, buttons, column, row});
}

void ScriptedInput::Release(uint64_t tick, uint8_t buttons) {
  Add({tick, Event::Kind::kRelease, buttons, 0, 0});
}

void ScriptedInput::Arrive() {
  while (!events_.empty() && events_.front().tick <= now_) {
    Event event = events_.front();
    events_.pop_front();
    Moved();
    switch (event.kind) {
      case Event::Kind::kKey:
        keys_.push_back(event.value);
        break;
      case Event::Kind::kPress:
        // Buttons are ORed into the held set and a copy flagged as a press is queued, so Mouse
        // still sees a press even when it is released before anyone looks.
        mouse_.buttons = static_cast<uint8_t>(mouse_.buttons | event.value);
        mouse_.column = static_cast<uint8_t>(event.column);
        mouse_.row = static_cast<uint8_t>(event.row);
        mouse_.reported = true;
        presses_.push_back(mouse_);
        presses_.back().press = true;
        reportUnseen_ = true;
        break;
      case Event::Kind::kRelease:
        // A release only clears bits; the position stays where the last press put it.
        mouse_.buttons = static_cast<uint8_t>(mouse_.buttons & ~event.value);
        reportUnseen_ = true;
        break;
    }
  }
}

void ScriptedInput::IdlePoll() {
  // With 64 allowed, the 65th idle look in a row throws.
  if (++idlePolls_ > kIdlePollsAllowed) throw ProgramSpins();
}

bool ScriptedInput::KeyWaiting() {
  Arrive();
  IdlePoll();
  return !keys_.empty();
}

// Call only after KeyWaiting or WaitForKey has reported a key; front on an empty deque is
// undefined.
uint8_t ScriptedInput::ReadKeyByte() {
  uint8_t key = keys_.front();
  keys_.pop_front();
  Moved();
  return key;
}

bool ScriptedInput::WaitForKey(uint64_t tick) {
  Arrive();
  if (!keys_.empty()) {
    // Finding a key still counts as a look; only taking it with ReadKeyByte resets the count.
    IdlePoll();
    return true;
  }
  // A mouse report ends a terminal's wait as well: the caller looks at the mouse.
  if (std::exchange(reportUnseen_, false)) {
    Moved();
    return false;
  }
  // A deadline that has already passed makes this a look, not a wait.
  if (tick <= now_) {
    IdlePoll();
    return false;
  }
  // No events are left and the deadline lies ahead, so the wait could never end.
  if (events_.empty()) throw ScriptRanOut();
  ++waits_;
  Moved();
  // Example: now 10, next event at 30: WaitForKey(50) jumps the clock to 30, and WaitForKey(20)
  // stops it at 20.
  now_ = std::min(tick, events_.front().tick);
  Arrive();
  return !keys_.empty();
}

platform::MouseState ScriptedInput::Mouse() {
  Arrive();
  // Queued presses are handed out one per call before the current state is.
  if (presses_.empty()) {
    IdlePoll();
    return mouse_;
  }
  Moved();
  platform::MouseState press = presses_.front();
  presses_.pop_front();
  return press;
}

uint8_t ScriptedInput::MouseButtonsDown() {
  Arrive();
  IdlePoll();
  return mouse_.buttons;
}

void ScriptedInput::SleepUntil(uint64_t tick) {
  // Sleeping to a tick already past leaves the clock where it is and keeps the idle count.
  if (tick > now_) Moved();
  now_ = std::max(now_, tick);
}
