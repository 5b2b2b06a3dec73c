#include "areagrab/arguments.h"

#include "common/strings.h"

namespace {

constexpr size_t kPatternMax = 99;

// "-X..." or "/X..." in any case.
bool IsExclusion(const std::string& argument) {
  return argument.size() >= 2 && (argument[0] == '-' || argument[0] == '/') &&
         (argument[1] == 'X' || argument[1] == 'x');
}

}  // namespace

ShortString OutputFileName(const std::vector<std::string>& arguments) {
  // An empty name would write nothing while the console shows every line as written.
  if (arguments.size() < 2 || arguments[1].empty() || IsExclusion(arguments[1])) {
    return "AREALIST.TXT";
  }
  return Short(arguments[1]);
}

bool IsExcluded(const ShortString& directory, const std::vector<std::string>& arguments) {
  if (arguments.size() == 1) return false;
  for (const std::string& argument : arguments) {
    if (!IsExclusion(argument)) continue;
    ShortString pattern = UpperCase(Short(argument.substr(2, kPatternMax)));
    if (!pattern.empty() && directory.find(pattern) != ShortString::npos) return true;
  }
  return false;
}
