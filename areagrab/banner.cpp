/*
 * Prints AREAGRAB's banner, usage text and version line to the console, one line per call. The
 * banner and the version line share the same version string.
 */
#include "areagrab/banner.h"

#include <string>

#include "platform/console.h"

namespace {

constexpr const char* kVersion = "2.2";

constexpr const char* kUsageLines[] = {
    "",
    "Usage:   AREAGRAB MAX.CTL [Output_filename] [-X...] [-X...] [-X...] ...",
    "",
    "    Where \"MAX.CTL\" is the name of your root .CTL file,",
    "",
    "          \"Output_Filename\" is where you want the list to go to,",
    "",
    "          \"-X...\" is possible exclusions, such as \"-Xe:\" would exclude",
    "           any areas found on your E: drive, or \"-Xg:\\0\" would exclude",
    "           areas that are on G: that begin with \"0\", like G:\\001A or G:\\060A...",
};

}  // namespace

namespace areagrab {

void PrintBanner() {
  // A blank line comes before the banner.
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine(
      std::string(" < < < < < AREAGRAB V") + kVersion + " -- Maximus .CTL to TWINCULL.CFG Converter > > > > >");
}

void PrintUsage() {
  for (const char* line : kUsageLines) platform::ConsoleWriteLine(line);
}

void PrintVersion() {
  // TWINCULL_VERSION is joined to the literals on either side at compile time, so it must expand
  // to a string literal.
  platform::ConsoleWriteLine(std::string("Areagrab ") + kVersion + " (Twincull " TWINCULL_VERSION ")");
}

}  // namespace areagrab
