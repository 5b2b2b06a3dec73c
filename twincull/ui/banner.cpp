#include "twincull/ui/banner.h"

#include <cstring>
#include <string>

#include "platform/console.h"
#include "twincull/run/version.h"

namespace {

// Code page 437 frame characters.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4', kVertical = '\xB3';

constexpr const char* kHelpLines[] = {
    "\xC3""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC2""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xB4""",
    "\xB3""-!     Rename file instead of deleting    \xB3"" -D    Check for same file date   \xB3""",
    "\xB3""-1     Delete first duplicate found       \xB3"" -E    Check extension of file    \xB3""",
    "\xB3""-KN    Keep newest file                   \xB3"" -F    Compare files byte-by-byte \xB3""",
    "\xB3""-KND   Keep file in newest file directory \xB3"" -Z    Compare file sizes         \xB3""",
    "\xB3""-KO    Keep oldest file                   \xB3"" -V    Ignore Numbers in Filename \xB3""",
    "\xB3""-KOD   Keep file in oldest file directory \xB3"" -GO   Start Non-Interactive Mode \xB3""",
    "\xC3""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC1""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xB4""",
    "\xB3"" -A...  Set Area List File to \"...\" (instead of default \"TWINCULL.CFG\")      \xB3""",
    "\xB3"" -C...  Set Config file to \"...\" (instead of default \"TWINCULL.CFG\")         \xB3""",
    "\xB3"" -L...  Set Log file to \"...\" (Default is no logging)                        \xB3""",
    "\xB3"" -O##   Set Offset to ## (See TWINCULL.DOC for details)                      \xB3""",
    "\xB3"" -R...  Turn on Report Only Mode (\"...\" is report file to use,               \xB3""",
    "\xB3""                            default to \"TWINCULL.RPT\" if just \"-R\" is used)  \xB3""",
    "\xB3"" -S...  Set sort program to \"...\"  (ie -Sksort.exe = \"KSORT.EXE\")            \xB3""",
    "\xB3"" -T...  Set Temporary storage area to \"...\"                                  \xB3""",
    "\xC3""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xC4""\xB4""",
    "\xB3""       NOTE: -V mode will *ignore* -GO, unless in \"Report Only Mode\".        \xB3"""};

std::string Border(char left, char right) { return left + std::string(77, kHorizontal) + right; }

}  // namespace

void PrintBanner() {
  platform::ConsoleWriteLine(Border(kTopLeft, kTopRight));
  std::string title = kVertical + std::string(14, ' ') + "Twincull " + VersionText +
                      " - File Area Duplicate File Remover";
  title.resize(78, ' ');
  platform::ConsoleWriteLine(title + kVertical);
  platform::ConsoleWriteLine(Border(kBottomLeft, kBottomRight));
}

void PrintHelpBox() {
  platform::ConsoleLineUp();
  for (const char* line : kHelpLines) platform::ConsoleWriteLine(line);
  platform::ConsoleWriteLine(Border(kBottomLeft, kBottomRight));
}

bool IsHelpRequest(const char* firstArgument) {
  return firstArgument && (std::strcmp(firstArgument, "?") == 0 || std::strcmp(firstArgument, "/?") == 0 ||
                           std::strcmp(firstArgument, "-?") == 0);
}

void PrintVersion() {
  // VersionText reads "V2.8"; the version line gives the number alone.
  platform::ConsoleWriteLine(std::string("Twincull ") + (VersionText + 1));
}

bool IsVersionRequest(const char* firstArgument) {
  return firstArgument && std::strcmp(firstArgument, "--version") == 0;
}
