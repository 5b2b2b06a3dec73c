// A console whose keys and mouse reports arrive from a script at given ticks, as a terminal
// sends them, and which stops a program that polls it over and over without anything arriving,
// being read or the clock moving on: such a program spins the processor.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console_backend.h"

// Thrown out of the program under test.
struct ProgramSpins : std::runtime_error {
  ProgramSpins() : std::runtime_error("the program polls its input without waiting") {}
};
struct ScriptRanOut : std::runtime_error {
  ScriptRanOut() : std::runtime_error("the program waits for input the script does not have") {}
};

// Installs itself as the console and the clock for its lifetime.
class ScriptedInput final : public platform::ConsoleBackend, public platform::Clock {
 public:
  // A poll finds what the terminal sent or waits; one that does neither this often in a row spins.
  static constexpr int kIdlePollsAllowed = 64;

  explicit ScriptedInput(uint64_t startTick = 0);
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // Key code bytes, a press of `buttons` (bit 0 left, 1 right, 2 middle) at a cell, their release.
  void Keys(uint64_t tick, std::string_view bytes);
  void Press(uint64_t tick, uint8_t buttons, int column, int row);
  void Release(uint64_t tick, uint8_t buttons);
  // Everything scripted has arrived and been read.
  bool AllRead() const { return events_.empty() && keys_.empty() && presses_.empty(); }
  // How often the program blocked waiting for input.
  int Waits() const { return waits_; }

  // ConsoleBackend
  bool ShowsColour() override { return true; }
  void PutLine(std::string_view) override {}
  bool TakeScreen() override { return true; }
  void Present(const platform::ScreenView&) override {}
  void GiveScreenBack() override {}
  bool HasKeyboard() override { return true; }
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  // Blocks: moves the clock on to the next scripted event or to `tick`; throws ScriptRanOut
  // when nothing more will come.
  bool WaitForKey(uint64_t tick) override;
  platform::MouseState Mouse() override;
  uint8_t MouseButtonsDown() override;
  bool OffersMouse() override { return true; }
  void SetMouseReporting(bool) override {}

  // Clock
  uint64_t Ticks() override { return now_; }
  void SleepUntil(uint64_t tick) override;
  platform::DateTime Now() override { return {2024, 3, 5, 14, 7, 9}; }

 private:
  struct Event {
    uint64_t tick;
    enum class Kind { kKey, kPress, kRelease } kind;
    uint8_t value;  // the key byte or the buttons
    int column, row;
  };
  void Add(Event event);
  // Takes in what has arrived by now.
  void Arrive();
  // A look at the input that found nothing new.
  void IdlePoll();
  void Moved() { idlePolls_ = 0; }

  uint64_t now_;
  Clock* replacedClock_;
  std::unique_ptr<platform::ConsoleReplacement> replacement_;
  std::deque<Event> events_;
  std::deque<uint8_t> keys_;
  std::deque<platform::MouseState> presses_;
  platform::MouseState mouse_;
  bool reportUnseen_ = false;
  int idlePolls_ = 0;
  int waits_ = 0;
};
