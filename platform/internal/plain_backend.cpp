#include "platform/internal/plain_backend.h"

#include <signal.h>

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/internal/locale_charset.h"
#include "platform/internal/signals.h"

namespace platform {
namespace {

class PlainBackend final : public ConsoleBackend {
 public:
  // A reader that goes away (twincull -GO | head) ends the output, not the run.
  explicit PlainBackend(std::FILE* out) : out_(out), utf8_(LocaleTakesUtf8()) {
    signal(SIGPIPE, SIG_IGN);
    CatchSignals(nullptr);
  }

  bool ShowsColour() override { return true; }
  // After a failed write nothing more goes out.
  void PutLine(std::string_view text) override {
    if (lost_) return;
    // Cron mail and a C locale take ASCII; UTF-8 bytes would arrive as noise.
    line_.clear();
    if (utf8_) {
      AppendCp437AsUtf8(text, line_);
    } else {
      AppendCp437AsAscii(text, line_);
    }
    line_ += '\n';
    // Only the program's thread writes the lines: the stream's lock would be taken for nothing.
    fwrite_unlocked(line_.data(), 1, line_.size(), out_);
    if (ferror_unlocked(out_)) lost_ = true;
  }
  bool TakeScreen() override { return false; }
  void Present(const ScreenView&) override {}
  void GiveScreenBack() override { Flush(); }
  bool OutputLost() override { return lost_; }

  bool HasKeyboard() override { return false; }
  bool KeyWaiting() override { return false; }
  uint8_t ReadKeyByte() override { return 0x1B; }
  // No key ever comes: a wait with an end lasts until then, one without ends at once.
  bool WaitForKey(uint64_t tick) override {
    Flush();
    if (tick != UINT64_MAX) TheClock().SleepUntil(tick);
    return false;
  }
  MouseState Mouse() override { return {}; }
  bool OffersMouse() override { return false; }
  void SetMouseReporting(bool) override {}

 private:
  void Flush() {
    if (!lost_ && (std::fflush(out_) != 0 || std::ferror(out_))) lost_ = true;
  }

  std::FILE* out_;
  const bool utf8_;
  bool lost_ = false;
  std::string line_;  // the line being written, its buffer kept for the next
};

}  // namespace

std::unique_ptr<ConsoleBackend> MakePlainBackend(std::FILE* out) {
  return std::make_unique<PlainBackend>(out);
}

}  // namespace platform
