#include "common/first_argument.h"

#include <cstring>

bool IsHelpRequest(const char* firstArgument) {
  return firstArgument &&
         (std::strcmp(firstArgument, "?") == 0 || std::strcmp(firstArgument, "/?") == 0 ||
          std::strcmp(firstArgument, "-?") == 0);
}

bool IsVersionRequest(const char* firstArgument) {
  return firstArgument && std::strcmp(firstArgument, "--version") == 0;
}
