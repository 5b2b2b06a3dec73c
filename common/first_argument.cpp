#include "common/first_argument.h"

#include <cstring>
#include <initializer_list>

bool IsHelpRequest(const char* firstArgument) {
  if (!firstArgument) return false;
  // The DOS forms, and the two a Linux user tries first.
  for (const char* help : {"?", "/?", "-?", "-h", "--help"}) {
    if (std::strcmp(firstArgument, help) == 0) return true;
  }
  return false;
}

bool IsVersionRequest(const char* firstArgument) {
  return firstArgument && std::strcmp(firstArgument, "--version") == 0;
}
