// The options screen's key loop on a scripted terminal: random keys, extended keys, presses and
// releases anywhere (some never released), and pauses long enough for the screen saver. The rule
// checked is the terminal's, not the program's: every look at the input either finds something
// new or is followed by a wait that blocks, so the loop never spins; and once the buttons are up,
// ENTER, ENTER, ESC, Y, typed one by one and then once more, always leave the screen. Once more,
// because the saver may start in their midst and throw away the key that wakes it; it cannot
// start again so soon.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mouse/mouse.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scripted_input.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/key_wait.h"
#include "twincull/ui/options_dialog.h"

namespace {

void NoRun() {}

// Keys that the screen acts on, and some it ignores.
constexpr char kKeys[] = {'\t', '\r', ' ', '\x1b', 'y', 'Y', 'n', 'x', '\0'};
// Scan codes after a 0: F1, cursor keys, Shift-TAB, one nobody uses.
constexpr uint8_t kScanCodes[] = {0x3B, 0x48, 0x50, 0x4B, 0x4D, 0x0F, 0x49};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ScriptedInput terminal;
  uint64_t tick = 1;
  for (size_t at = 0; at + 1 < size; at += 2) {
    uint8_t value = data[at + 1];
    switch (data[at] % 6) {
      case 0:
        terminal.Keys(tick, std::string(1, kKeys[value % sizeof kKeys]));
        break;
      case 1:
        terminal.Keys(
            tick, std::string(1, '\0') + static_cast<char>(kScanCodes[value % sizeof kScanCodes]));
        break;
      case 2: {
        // Mostly on or near the marks and START: columns 10-69, rows 14-25.
        terminal.Press(tick, static_cast<uint8_t>(1 << (value % 3)), 10 + value % 60,
                       14 + (value / 60) % 12);
        break;
      }
      case 3:
        terminal.Release(tick, static_cast<uint8_t>(value & 7));
        break;
      case 4:
        // Long enough, now and then, for the saver.
        tick += static_cast<uint64_t>(value) * 20;
        break;
      default:
        terminal.Keys(tick, std::string(1, static_cast<char>(value)));
        break;
    }
    ++tick;
  }
  terminal.Release(tick++, 7);
  for (char key : std::string("\r\r\x1by\r\r\x1by")) terminal.Keys(tick++, std::string(1, key));

  RunOptions = RunOptionsRecord{};
  LastKey = 0;
  MousePresent = true;
  try {
    OptionsDialog({NoRun, NoRun});
  } catch (const ProgramSpins&) {
    fuzz::Fail("every look at the input finds something new or waits", input);
  } catch (const ScriptRanOut&) {
    fuzz::Fail("ENTER, ENTER, ESC, Y, twice, leave the options screen", input);
  }
  MousePresent = false;
  return 0;
}
