/*
 * Writes the program's start-up text as plain console lines: a framed title, the option help box,
 * and a one-line version string. PrintBanner leaves off its bottom border when PrintHelpBox is to
 * follow, because the help table's first line stands in for it. PrintHelpBox then closes the table
 * with a bottom border of the same inner width. Both read the shared VersionText, so the banner
 * and version line always agree.
 */
#include "twincull/ui/banner.h"

#include <string>
#include <vector>

#include "common/box.h"
#include "platform/console.h"
#include "twincull/run/version.h"

namespace {

// Width inside the frame. The title is padded or cut to it, and the help box's bottom border is
// drawn to it, so the banner and the help box line up.
constexpr int kInnerWidth = 77;

// The help box, written exactly as stored. Its first line takes the place of the banner's bottom
// border, and it has no closing line of its own; PrintHelpBox adds one.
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

}  // namespace

namespace twincull {

void PrintBanner(bool helpBoxFollows) {
  // The title is 14 spaces, then "Twincull " (9), the version (4 for "V2.8"), and the 35-character
  // description: 62 characters.
  std::string title =
      std::string(14, ' ') + "Twincull " + VersionText + " - File Area Duplicate File Remover";
  // The 62 characters above are padded with spaces to 77. A longer title would be cut, so the
  // frame never widens.
  title.resize(kInnerWidth, ' ');
  // BoxLines puts the bottom border last, which the pop_back below relies on.
  std::vector<std::string> lines = BoxLines(kSingleFrame, {title});
  // The help box's first line takes the place of the bottom border.
  if (helpBoxFollows) lines.pop_back();
  // Each line is written once with its own line end, so nothing is drawn over.
  for (const std::string& line : lines) platform::ConsoleWriteLine(line);
}

void PrintHelpBox() {
  // Each help line goes out on its own, followed by a bottom border at kInnerWidth that closes the
  // box.
  for (const char* line : kHelpLines) platform::ConsoleWriteLine(line);
  platform::ConsoleWriteLine(BoxBottom(kSingleFrame, kInnerWidth));
}

// Adding 1 to the pointer skips only the first character of VersionText. Nothing is copied or
// parsed.
void PrintVersion() {
  // VersionText reads "V2.8"; the version line gives the number alone.
  platform::ConsoleWriteLine(std::string("Twincull ") + (VersionText + 1));
}

}  // namespace twincull
