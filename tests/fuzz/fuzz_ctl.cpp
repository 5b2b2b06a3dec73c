// The .CTL reader: whatever the control files hold, AREAGRAB writes only its header and area
// lines, or stops with a message and exit code 99 (or a DOS error number).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "areagrab/ctl_reader.h"
#include "areagrab/grab_run.h"
#include "platform/headless_console.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // An Include may name any file to read, but not a device or a process's own streams.
  std::string folded(input);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* device : {"dev", "proc", "fd"}) {
    if (folded.find(device) != std::string::npos) return 0;
  }
  fuzz::EnterScratchDirectory();
  std::remove("AREALIST.TXT");
  // Up to three files, parted by NUL bytes: MAX.CTL, A.CTL and B.CTL, which may include each other.
  const char* names[] = {"MAX.CTL", "A.CTL", "B.CTL"};
  size_t from = 0;
  for (const char* name : names) {
    size_t end = std::min(input.find('\0', from), input.size());
    fuzz::WriteFile(name, from <= input.size() ? input.substr(from, end - from) : "");
    from = end + 1;
  }

  platform::HeadlessConsole console;
  GrabRun run;
  std::optional<int> code = fuzz::ExitCodeOf([&run] { ReadCtlFile(run, "MAX.CTL"); });
  // A name that DOS finds but cannot open (a wildcard) is an I/O error with its number.
  bool knownCode = code && (*code == 99 || fuzz::IsDosError(*code));
  if (code && (!knownCode || console.PlainLines().empty())) {
    fuzz::Fail("a stop ends with 99 or a DOS error and says why (" + std::to_string(*code) + ")", input);
  }

  std::istringstream written(fuzz::ReadFile("AREALIST.TXT"));
  for (std::string line; std::getline(written, line);) {
    if (line.rfind("Area ", 0) != 0 && line.rfind(";Update to TWINCULL.CFG on ", 0) != 0) {
      fuzz::Fail("only the header and area lines are written", input);
    }
  }
  return 0;
}
