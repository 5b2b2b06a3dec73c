#pragma once

void PrintBanner();
void PrintHelp();
// "Unnuke 1.0 (Twincull 2.8)": its own version and that of the suite it comes with.
void PrintVersion();
