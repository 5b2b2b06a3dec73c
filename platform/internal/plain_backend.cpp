#include "platform/internal/plain_backend.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/cp437.h"

namespace platform {
namespace {

class PlainBackend final : public ConsoleBackend {
 public:
  bool ShowsColour() override { return true; }
  void PutLine(std::string_view text) override {
    std::string line = Cp437ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  // A pipe keeps every line: nothing to take back.
  void LineUp() override {}
  bool TakeScreen() override { return false; }
  void Present(const ScreenView&) override {}
  void GiveScreenBack() override { std::fflush(stdout); }

  bool HasKeyboard() override { return false; }
  bool KeyWaiting() override { return false; }
  uint8_t ReadKeyByte() override { return 0x1B; }
  // No key ever comes: a wait with an end lasts until then, one without ends at once.
  bool WaitForKey(uint64_t tick) override {
    std::fflush(stdout);
    if (tick != UINT64_MAX) TheClock().SleepUntil(tick);
    return false;
  }
  MouseState Mouse() override { return {}; }
  bool OffersMouse() override { return false; }
  void SetMouseReporting(bool) override {}
};

}  // namespace

std::unique_ptr<ConsoleBackend> MakePlainBackend() {
  return std::make_unique<PlainBackend>();
}

}  // namespace platform
