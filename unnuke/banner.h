// The banner, the help and the version line of UNNUKE, as plain lines at the cursor.
#pragma once

namespace unnuke {

void PrintBanner();
void PrintHelp();
// "Unnuke 1.0 (Twincull 2.8)": its own version and that of the suite it comes with.
void PrintVersion();

}  // namespace unnuke
