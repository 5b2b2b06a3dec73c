// What the first argument may ask of any of the programs before anything else.
#pragma once

// "?", "/?", "-?", "-h" or "--help": the help.
bool IsHelpRequest(const char* firstArgument);
// "--version": the name and version alone, for scripts and package tools.
bool IsVersionRequest(const char* firstArgument);
