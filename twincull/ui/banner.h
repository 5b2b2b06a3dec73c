#pragma once

// The three banner lines, as plain lines at the cursor.
void PrintBanner();
// The help box over the banner's bottom border.
void PrintHelpBox();
bool IsHelpRequest(const char* firstArgument);
