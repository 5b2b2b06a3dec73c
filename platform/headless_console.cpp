/*
 * Runs a scripted test console: it takes over the clock while it lives, releases key bytes from a
 * tick-ordered queue as the test's clock reaches them, holds a mouse press until read, and
 * snapshots video memory.
 */
#include "platform/headless_console.h"

#include <algorithm>
#include <stdexcept>

#include "platform/console.h"

namespace platform {

HeadlessConsole::HeadlessConsole(uint64_t startTick, bool colour)
    : colour_(colour), now_(startTick), replacedClock_(&TheClock()) {
  SetClock(this);
  replacement_ = std::make_unique<ConsoleReplacement>(this);
}

HeadlessConsole::~HeadlessConsole() {
  replacement_.reset();
  SetClock(replacedClock_);
}

void HeadlessConsole::KeysAt(uint64_t tick, std::string_view bytes) {
  // Kept in order of arrival, so a script may be written in any order.
  for (char byte : bytes) {
    // upper_bound puts each byte after every key already at its tick, so bytes keep their order.
    auto later = std::upper_bound(keys_.begin(), keys_.end(), tick,
                                  [](uint64_t at, const auto& key) { return at < key.first; });
    keys_.insert(later, {tick, static_cast<uint8_t>(byte)});
  }
}

uint8_t HeadlessConsole::ReadKeyByte() {
  // Needs a non-empty queue, since front() on an empty deque is undefined.
  uint8_t key = keys_.front().second;
  keys_.pop_front();
  return key;
}

bool HeadlessConsole::WaitForKey(uint64_t tick) {
  // Captured before any key check, so each wait leaves one shot.
  waitScreens_.push_back(Screen());
  if (KeyWaiting()) return true;
  if (keys_.empty()) throw std::runtime_error("the key script ran out while the program waits");
  // Moves the clock to the deadline or the next key, whichever comes first; SleepUntil never moves
  // it back.
  SleepUntil(std::min(tick, keys_.front().first));
  return KeyWaiting();
}

void HeadlessConsole::SetMouse(MouseState mouse) {
  // Only buttons newly down count: buttons 01 then 11 flag a press.
  if ((mouse.buttons & ~mouse_.buttons) != 0) pressUnread_ = true;
  mouse_ = mouse;
  mouse_.press = false;
}

MouseState HeadlessConsole::Mouse() {
  MouseState mouse = mouse_;
  mouse.press = std::exchange(pressUnread_, false);
  return mouse;
}

std::string ScreenShot::Text(int fromColumn, int atRow, int length) const {
  std::string text;
  for (int at = fromColumn; at < fromColumn + length && at <= kScreenColumns; ++at) {
    text += static_cast<char>(cells[(atRow - 1) * kScreenColumns + (at - 1)] & 0xFF);
  }
  return text;
}

uint8_t ScreenShot::Attribute(int atColumn, int atRow) const {
  return static_cast<uint8_t>(cells[(atRow - 1) * kScreenColumns + (atColumn - 1)] >> 8);
}

ScreenShot HeadlessConsole::Screen() const {
  const uint16_t* shown = VideoMemory(colour_ ? kColourSegment : kMonochromeSegment);
  WindowRect window = CurrentWindow();
  // WhereX and WhereY are window-relative; adding the window's corner less 1 gives screen
  // positions.
  return {std::vector<uint16_t>(shown, shown + kScreenCells), window.left + WhereX() - 1,
          window.top + WhereY() - 1};
}

}  // namespace platform
