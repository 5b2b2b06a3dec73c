/*
 * Builds an argv named "twincull" followed by the given arguments, hands it to the platform layer,
 * and loads the options from it.
 */
#include "tests/support/load_options.h"

#include "platform/process.h"
#include "twincull/run/options.h"

void LoadOptionsWith(std::vector<std::string> arguments) {
  std::vector<char*> argv{const_cast<char*>("twincull")};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  platform::SetArguments(static_cast<int>(argv.size()), argv.data());
  LoadOptions();
}
