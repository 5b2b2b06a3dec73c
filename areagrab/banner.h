// The banner, the usage and the version line of AREAGRAB, as plain lines at the cursor.
#pragma once

namespace areagrab {

void PrintBanner();
void PrintUsage();
// "Areagrab 2.2 (Twincull 2.8)": its own version and that of the suite it comes with.
void PrintVersion();

}  // namespace areagrab
