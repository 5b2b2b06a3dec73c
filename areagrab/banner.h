#pragma once

void PrintBanner();
void PrintUsage();
// "Areagrab 2.2 (Twincull 2.8)": its own version and that of the suite it comes with.
void PrintVersion();
