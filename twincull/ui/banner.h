#pragma once

namespace twincull {

// The banner as plain lines at the cursor: its top border and title, then its bottom border
// unless the help box follows, whose first line takes that border's place (a pipe or a dumb
// terminal cannot write over a line it has written).
void PrintBanner(bool helpBoxFollows);
void PrintHelpBox();
// "Twincull 2.8": the name and version alone, for scripts and package tools.
void PrintVersion();

}  // namespace twincull
