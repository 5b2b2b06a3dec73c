#pragma once

// The three banner lines, as plain lines at the cursor.
void PrintBanner();
// The help box over the banner's bottom border.
void PrintHelpBox();
bool IsHelpRequest(const char* firstArgument);
// "Twincull 2.8": the name and version alone, for scripts and package tools.
void PrintVersion();
bool IsVersionRequest(const char* firstArgument);
