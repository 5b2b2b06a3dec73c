// What the command line asks of an upload check: twincull [switches] --check FILE...
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CheckRequest {
  // The arguments before "--check", read as the switches of any start.
  std::vector<std::string> switches;
  // Every argument after it, as given: a FILE may begin with "-" or "/".
  std::vector<std::string> files;
};

// The request when an argument is exactly "--check"; nothing otherwise.
std::optional<CheckRequest> ReadCheckRequest(const std::vector<std::string>& arguments);
