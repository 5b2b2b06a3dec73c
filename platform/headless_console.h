// A console for tests: keys from a script, a clock the test moves, the screen read back as text.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/console_backend.h"

namespace platform {

// The screen at one moment: cells and the cursor in whole-screen columns and rows from 1.
struct ScreenShot {
  std::vector<uint16_t> cells;
  int column = 1;
  int row = 1;
  // Code page 437 text of a row from `column` on.
  std::string Text(int fromColumn, int atRow, int length) const;
  std::string Line(int atRow) const { return Text(1, atRow, 80); }
  uint8_t Attribute(int atColumn, int atRow) const;
};

// Installs itself as the console and the clock for its lifetime, on a fresh blank screen, and
// then gives back the console and the clock it replaced.
class HeadlessConsole final : public ConsoleBackend, public Clock {
 public:
  explicit HeadlessConsole(uint64_t startTick = 0, bool colour = true);
  ~HeadlessConsole() override;
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  // Key code bytes that arrive when the clock reaches `tick` (or at once).
  void KeysAt(uint64_t tick, std::string_view bytes);
  void Keys(std::string_view bytes) { KeysAt(now_, bytes); }
  // Buttons that go down are a press, read once by Mouse().
  void SetMouse(MouseState mouse);
  void SetTicks(uint64_t tick) { now_ = tick; }

  // The screen now, and what it showed each time the program began to wait for a key.
  ScreenShot Screen() const;
  const std::vector<ScreenShot>& WaitScreens() const { return waitScreens_; }
  // The lines written in line mode.
  const std::vector<std::string>& PlainLines() const { return plainLines_; }
  bool FullScreen() const { return fullScreen_; }
  int Presents() const { return presents_; }
  const ScreenView& LastView() const { return lastView_; }

  // ConsoleBackend
  bool ShowsColour() override { return colour_; }
  void PutLine(std::string_view text) override { plainLines_.emplace_back(text); }
  bool TakeScreen() override { return fullScreen_ = true; }
  void Present(const ScreenView& view) override {
    lastView_ = view;
    ++presents_;
  }
  void GiveScreenBack() override { fullScreen_ = false; }
  bool HasKeyboard() override { return true; }
  bool KeyWaiting() override { return !keys_.empty() && keys_.front().first <= now_; }
  uint8_t ReadKeyByte() override;
  // Moves the clock on to the next scripted key or to `tick`; throws when the script ran out.
  bool WaitForKey(uint64_t tick) override;
  MouseState Mouse() override;
  uint8_t MouseButtonsDown() override { return mouse_.buttons; }
  bool OffersMouse() override { return true; }
  void SetMouseReporting(bool on) override { mouseReporting_ = on; }
  bool MouseReporting() const { return mouseReporting_; }

  // Clock
  uint64_t Ticks() override { return now_; }
  void SleepUntil(uint64_t tick) override { now_ = std::max(now_, tick); }
  DateTime Now() override { return {2024, 3, 5, 14, 7, 9}; }

 private:
  bool colour_;
  uint64_t now_;
  Clock* replacedClock_;
  std::unique_ptr<ConsoleReplacement> replacement_;
  std::deque<std::pair<uint64_t, uint8_t>> keys_;
  MouseState mouse_;
  bool pressUnread_ = false;
  bool mouseReporting_ = false;
  std::vector<std::string> plainLines_;
  bool fullScreen_ = false;
  int presents_ = 0;
  ScreenView lastView_;
  std::vector<ScreenShot> waitScreens_;
};

}  // namespace platform
