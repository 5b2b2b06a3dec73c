#include "platform/internal/terminal_backend.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/internal/key_decoder.h"
#include "platform/internal/signals.h"
#include "platform/internal/terminal_quirks.h"
#include "platform/internal/terminal_renderer.h"
#include "platform/internal/write_fully.h"

namespace platform {
namespace {

// About 25 pictures a second.
constexpr int64_t kFrameMs = 40;

// How long the bytes after an ESC may take before the ESC is the ESC key alone.
constexpr int kEscapeDelayMs = 50;
// Button reports (1000), every move too where the terminal has them (1003), in the SGR form
// (1006); a terminal without that form keeps the X10 one.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseMotionOn = "\x1b[?1003h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// What the signal handlers need to give the terminal back; written only outside them.
termios savedModes;
volatile sig_atomic_t rawMode = 0;
char giveBack[256];
volatile sig_atomic_t giveBackLength = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;

// A terminal that takes no more output has nobody to tell.
void WriteAll(const char* bytes, size_t length) {
  (void)WriteFully(STDOUT_FILENO, bytes, length);
}
void WriteAll(const std::string& bytes) {
  WriteAll(bytes.data(), bytes.size());
}

void RestoreTerminal() {
  if (giveBackLength > 0) WriteAll(giveBack, static_cast<size_t>(giveBackLength));
  if (rawMode) tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
}

void EnterRawMode() {
  termios raw = savedModes;
  // Keys one by one, unechoed; ISIG stays so that Ctrl-C still stops the program.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  rawMode = 1;
}

// Signal-safe: the handlers give the terminal back and take it again through this.
void OnTerminalSignal(TerminalSignal event) {
  switch (event) {
    case TerminalSignal::kLeave:
      RestoreTerminal();
      break;
    case TerminalSignal::kReturn:
      // The screen is drawn anew at the next picture or wait.
      if (rawMode) EnterRawMode();
      resumed = 1;
      break;
    case TerminalSignal::kResized:
      resized = 1;
      break;
  }
}

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class TerminalBackend final : public ConsoleBackend {
 public:
  explicit TerminalBackend(TerminalQuirks quirks)
      : quirks_(std::move(quirks)), decoder_(quirks_.keys), renderer_(quirks_) {
    tcgetattr(STDIN_FILENO, &savedModes);
    CatchSignals(OnTerminalSignal);
  }

  bool ShowsColour() override { return quirks_.colours >= 8; }

  void PutLine(std::string_view text) override { WriteAll(Cp437ToUtf8(text) + "\n"); }

  bool TakeScreen() override {
    if (!rawMode) EnterRawMode();
    fullScreen_ = true;
    SetGiveBack();
    WriteAll(quirks_.enterAlternateScreen);
    resized = 1;
    return true;
  }

  void Present(const ScreenView& view) override {
    lastView_ = view;
    pending_ = true;
    // Changes that come faster than the eye can follow are drawn once a frame.
    if (MonotonicMs() - lastDrawMs_ >= kFrameMs) Draw();
  }

  void Settle() override {
    if (pending_ || resized || resumed) Draw();
  }

  void CatchUp() override {
    if (resized || resumed || (pending_ && MonotonicMs() - lastDrawMs_ >= kFrameMs)) Draw();
  }

  void GiveScreenBack() override {
    if (fullScreen_ && quirks_.leaveAlternateScreen.empty()) LeaveInPlace();
    RestoreTerminal();
    rawMode = 0;
    giveBackLength = 0;
    fullScreen_ = false;
    mouseReporting_ = false;
  }

  bool HasKeyboard() override { return true; }

  bool KeyWaiting() override {
    // A scan asks at every line: input seen empty is looked at again the next millisecond, which
    // no typist can tell, and a scan of millions of lines makes thousands of looks, not millions.
    if (!decoder_.KeyWaiting() && (decoder_.Incomplete() || MonotonicMs() != quietMs_)) {
      if (ReadInput(0)) mouseReportUnseen_ = true;
    }
    return decoder_.KeyWaiting();
  }

  uint8_t ReadKeyByte() override { return decoder_.ReadKeyByte(); }

  bool WaitForKey(uint64_t tick) override {
    if (!rawMode) EnterRawMode();
    Settle();
    Clock& clock = TheClock();
    for (;;) {
      // A stop signal ends the wait; the program stops before it reads another key.
      if (NotedSignal()) return false;
      if (decoder_.KeyWaiting()) return true;
      // A mouse report read while looking for a key ends the wait as well: the caller looks.
      if (std::exchange(mouseReportUnseen_, false)) return false;
      if (resized || resumed) Draw();
      uint64_t now = clock.Ticks();
      if (now >= tick) return false;
      int timeoutMs = -1;
      if (tick != UINT64_MAX) {
        double ms = std::ceil(static_cast<double>(tick - now) * 1000.0 / kTicksPerSecond);
        timeoutMs = static_cast<int>(std::min(ms, 3600000.0));
      }
      if (ReadInput(timeoutMs)) return decoder_.KeyWaiting();
    }
  }

  MouseState Mouse() override { return decoder_.ReadMouse(); }
  uint8_t MouseButtonsDown() override { return decoder_.Mouse().buttons; }
  bool OffersMouse() override { return quirks_.mouse; }
  void SetMouseReporting(bool on) override {
    mouseReporting_ = on;
    WriteAll(on ? MouseOn() : kMouseOff);
    SetGiveBack();
    // The pointer comes and goes with the reports.
    pending_ = true;
  }

 private:
  void Draw() {
    pending_ = false;
    lastDrawMs_ = MonotonicMs();
    if (!fullScreen_ || lastView_.cells == nullptr) return;
    if (resumed) WriteAll(quirks_.enterAlternateScreen + (mouseReporting_ ? MouseOn() : ""));
    if (resized || resumed) {
      resized = 0;
      resumed = 0;
      WriteAll("\x1b[0m\x1b[H\x1b[2J");
      renderer_.Invalidate();
      tooSmall_ = !FitsScreen();
      if (tooSmall_) WriteAll(TooSmallMessage());
    }
    if (!tooSmall_) WriteAll(renderer_.Render(WithPointerPlaced(lastView_)));
  }

  std::string MouseOn() const {
    return kMouseOn + std::string(quirks_.mouseMotion ? kMouseMotionOn : "");
  }

  // Our pointer is drawn where the terminal last saw the mouse, if it reports every move;
  // otherwise the terminal's own pointer is the one to follow.
  ScreenView WithPointerPlaced(ScreenView view) const {
    const MouseState& mouse = decoder_.Mouse();
    view.pointer.shown =
        view.pointer.shown && mouseReporting_ && quirks_.mouseMotion && mouse.reported;
    view.pointer.column = mouse.column;
    view.pointer.row = mouse.row;
    return view;
  }

  // No alternate screen: a cleared picture is cleared in the terminal's colours, any other stays.
  void LeaveInPlace() {
    if (!ShowsNothing(lastView_)) {
      Settle();
      return;
    }
    WriteAll("\x1b[0m\x1b[H\x1b[2J");
    SetGiveBack(false);
  }

  static bool ShowsNothing(const ScreenView& view) {
    if (view.cells == nullptr) return true;
    return std::all_of(view.cells, view.cells + kScreenCells, [](uint16_t cell) {
      uint8_t character = cell & 0xFF;
      bool blankCharacter = character == 0x00 || character == ' ' || character == 0xFF;
      return blankCharacter && (cell & 0x7000) == 0;
    });
  }

  // Reads what the terminal sent within `timeoutMs` (-1: no limit); true after a mouse report.
  bool ReadInput(int timeoutMs) {
    if (decoder_.Incomplete()) {
      int64_t left = arrivalMs_ + kEscapeDelayMs - MonotonicMs();
      if (left <= 0) {
        decoder_.Expire();
        return false;
      }
      timeoutMs =
          timeoutMs < 0 ? static_cast<int>(left) : std::min(timeoutMs, static_cast<int>(left));
    }
    if (!inputOpen_) {
      // The terminal is gone: no key will come, so a wait without an end gets ESC.
      if (timeoutMs < 0) decoder_.Feed("\x1b");
      if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);
      decoder_.Expire();
      return false;
    }
    bool mouse = ReadArrived(timeoutMs);
    // A sequence cut short whose delay has passed since its bytes came is the keys it holds.
    if (decoder_.Incomplete() && MonotonicMs() - arrivalMs_ >= kEscapeDelayMs) decoder_.Expire();
    return mouse;
  }

  // Bytes found waiting came after the input was last seen empty: an ESC typed during a sort
  // has had its delay long before it is read.
  bool ReadArrived(int timeoutMs) {
    pollfd input[] = {{STDIN_FILENO, POLLIN, 0}, {StopSignalDescriptor(), POLLIN, 0}};
    int64_t arrival = quietMs_;
    int ready = poll(input, 1, 0);
    if (ready == 0) {
      quietMs_ = MonotonicMs();
      if (timeoutMs == 0) return false;
      ready = poll(input, 2, timeoutMs);
      arrival = MonotonicMs();
      if (ready == 0) quietMs_ = arrival;
    }
    if (ready <= 0 || !(input[0].revents & POLLIN)) return false;
    char bytes[256];
    ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (got <= 0) {
      inputOpen_ = false;
      return false;
    }
    arrivalMs_ = arrival;
    decoder_.Feed(std::string_view(bytes, static_cast<size_t>(got)));
    if (!decoder_.TakeMouseReport()) return false;
    // The pointer follows the mouse at the next picture.
    if (lastView_.pointer.shown) pending_ = true;
    return true;
  }

  static bool FitsScreen() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;
    return size.ws_col >= kScreenColumns && size.ws_row >= kScreenRows;
  }

  static std::string TooSmallMessage() {
    winsize size{};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
    return "Twincull needs a terminal of 80x25 or more; this one is " +
           std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) + ".";
  }

  // The bytes that give the terminal back, ready for a signal handler; without an alternate
  // screen the picture stays and the shell goes on below it.
  void SetGiveBack(bool belowPicture = true) {
    std::string bytes;
    if (mouseReporting_) bytes += kMouseOff;
    if (fullScreen_) {
      bytes += "\x1b[0m" + quirks_.showCursor + quirks_.leaveAlternateScreen;
      if (quirks_.leaveAlternateScreen.empty() && belowPicture) {
        bytes += "\x1b[" + std::to_string(kScreenRows) + ";1H\r\n";
      }
    }
    bytes.resize(std::min(bytes.size(), sizeof giveBack));
    giveBackLength = 0;
    std::memcpy(giveBack, bytes.data(), bytes.size());
    giveBackLength = static_cast<sig_atomic_t>(bytes.size());
  }

  TerminalQuirks quirks_;
  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  bool pending_ = false;
  int64_t lastDrawMs_ = 0;
  ScreenView lastView_;
  bool fullScreen_ = false;
  bool tooSmall_ = false;
  bool mouseReporting_ = false;
  bool inputOpen_ = true;
  int64_t quietMs_ = 0;    // when the input was last seen empty
  int64_t arrivalMs_ = 0;  // when the bytes read last came
  bool mouseReportUnseen_ = false;
};

}  // namespace

std::unique_ptr<ConsoleBackend> MakeTerminalBackend() {
  TerminalQuirks quirks = ReadTerminalQuirks(nullptr);
  if (!quirks.cursorAddressing) return nullptr;
  return std::make_unique<TerminalBackend>(std::move(quirks));
}

}  // namespace platform
