// The switches and the configuration file: any start either loads settings that hold
// together or stops with exit code 99 and a message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_console.h"
#include "platform/process.h"
#include "tests/fuzz/fuzz_support.h"
#include "twincull/filelist/areas.h"
#include "twincull/run/options.h"
#include "twincull/run/run_options.h"

namespace {

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> words;
  size_t from = 0;
  while (from <= text.size()) {
    size_t space = text.find(' ', from);
    if (space == std::string_view::npos) space = text.size();
    if (space > from) words.emplace_back(text.substr(from, space - from));
    from = space + 1;
  }
  return words;
}

int PreferencesOn() {
  return RunOptions.DeleteFirst + RunOptions.KeepOldest + RunOptions.KeepNewest + RunOptions.KeepOldestDir +
         RunOptions.KeepNewestDir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Names stay inside the scratch directory: the log, report and area list are written to.
  if (input.find_first_of("/\\") != std::string_view::npos) return 0;
  fuzz::EnterScratchDirectory();
  // The first line holds the switches, the rest is TWINCULL.CFG.
  size_t newline = input.find('\n');
  std::string_view switches = input.substr(0, newline);
  std::string_view config = newline == std::string_view::npos ? "" : input.substr(newline + 1);
  fuzz::WriteFile("TWINCULL.CFG", config);

  std::vector<std::string> arguments = Split(switches);
  std::vector<char*> argv{const_cast<char*>("twincull")};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  platform::SetArguments(static_cast<int>(argv.size()), argv.data());

  platform::HeadlessConsole console;
  std::optional<int> code = fuzz::ExitCodeOf([] {
    LoadOptions();
    CheckAreas();
  });
  if (code) {
    // A setting may name a log or report that cannot be made: that is an I/O error, not a stop.
    if (*code != 99 && !fuzz::IsDosError(*code)) fuzz::Fail("a stop ends with 99 or a DOS error", input);
    if (console.PlainLines().empty()) fuzz::Fail("a stop says why", input);
    return 0;
  }
  if (PreferencesOn() > 1) fuzz::Fail("at most one delete preference", input);
  if (RunOptions.Offset < 1 || RunOptions.Offset > 79) fuzz::Fail("the offset is 1 to 79", input);
  return 0;
}
