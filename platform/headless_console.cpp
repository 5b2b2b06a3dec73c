#include "platform/headless_console.h"

#include <algorithm>
#include <stdexcept>

#include "platform/console.h"

namespace platform {

HeadlessConsole::HeadlessConsole(uint64_t startTick, bool colour) : colour_(colour), now_(startTick) {
  SetClock(this);
  SetConsoleBackend(this);
}

HeadlessConsole::~HeadlessConsole() {
  SetConsoleBackend(nullptr);
  SetClock(nullptr);
}

void HeadlessConsole::KeysAt(uint64_t tick, std::string_view bytes) {
  // Kept in order of arrival, so a script may be written in any order.
  for (char byte : bytes) {
    auto later = std::upper_bound(keys_.begin(), keys_.end(), tick,
                                  [](uint64_t at, const auto& key) { return at < key.first; });
    keys_.insert(later, {tick, static_cast<uint8_t>(byte)});
  }
}

uint8_t HeadlessConsole::ReadKeyByte() {
  uint8_t key = keys_.front().second;
  keys_.pop_front();
  return key;
}

bool HeadlessConsole::WaitForKey(uint64_t tick) {
  if (KeyWaiting()) return true;
  if (keys_.empty()) throw std::runtime_error("the key script ran out while the program waits");
  SleepUntil(std::min(tick, keys_.front().first));
  return KeyWaiting();
}

uint16_t HeadlessConsole::Cell(int column, int row) const {
  const uint16_t* cells = VideoMemory(colour_ ? kColourSegment : kMonochromeSegment);
  return cells[(row - 1) * kScreenColumns + (column - 1)];
}

std::string HeadlessConsole::Text(int column, int row, int length) const {
  std::string text;
  for (int at = column; at < column + length && at <= kScreenColumns; ++at) {
    text += static_cast<char>(Cell(at, row) & 0xFF);
  }
  return text;
}

std::string HeadlessConsole::Line(int row) const { return Text(1, row, kScreenColumns); }

uint8_t HeadlessConsole::Attribute(int column, int row) const {
  return static_cast<uint8_t>(Cell(column, row) >> 8);
}

}  // namespace platform
