/*
 * Splits the arguments at the first exact "--check". The ones before it become switches and every
 * one after it, including any later "--check", becomes a file.
 */
#include "twincull/check/check_request.h"

#include <algorithm>

std::optional<CheckRequest> ReadCheckRequest(const std::vector<std::string>& arguments) {
  auto check = std::find(arguments.begin(), arguments.end(), "--check");
  if (check == arguments.end()) return std::nullopt;
  return CheckRequest{{arguments.begin(), check}, {check + 1, arguments.end()}};
}
