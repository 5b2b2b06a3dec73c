/*
 * Holds UNNUKE's version text and help lines as constants and writes them to the console one line
 * each. The banner opens with an empty line. The version line pairs this program's version with
 * the suite's TWINCULL_VERSION.
 */
#include "unnuke/banner.h"

#include <string>

#include "platform/console.h"

namespace {

constexpr const char* kVersion = "1.0";

// Printed one entry per line in this order; the empty strings give the blank lines around the
// usage text.
constexpr const char* kHelpLines[] = {
    "",
    "Usage:   UNNUKE [-C...] [-A...] [-T...] [-L...] [-O##] [-R] [pattern ...]",
    "",
    "    Without a pattern, lists what the holding area's NUKED list records.",
    "    With patterns, puts back each held file whose path one matches: the file",
    "    into its area, its entry into the area's list, its record out of NUKED.",
    "    \"*.ZIP\" or \"FOO.ZIP\" match names in any area, \"C:\\FILES\\NEW\\*.*\" one",
    "    area; \"*.*\" matches everything. Quote them, or the shell expands them.",
    "",
    "    -C...  Set Config file to \"...\" (instead of default \"TWINCULL.CFG\")",
    "    -A...  Set Area List File to \"...\"",
    "    -T...  Set Temporary storage area to \"...\"",
    "    -L...  Set Log file to \"...\"",
    "    -O##   Set Offset to ##",
    "    -R     Report only: say what would be restored, change nothing",
};

}  // namespace

namespace unnuke {

void PrintBanner() {
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine(std::string(" < < < < < UNNUKE V") + kVersion +
                             " -- Puts back the files TWINCULL held > > > > >");
}

void PrintHelp() {
  for (const char* line : kHelpLines) platform::ConsoleWriteLine(line);
}

void PrintVersion() {
  // TWINCULL_VERSION is joined to the neighbouring literals at compile time, so it must expand to
  // a string literal.
  platform::ConsoleWriteLine(std::string("Unnuke ") + kVersion +
                             " (Twincull " TWINCULL_VERSION ")");
}

}  // namespace unnuke
