/*
 * Matches a file name against a DOS wildcard pattern by splitting both at their last dot into base
 * and extension, then matching each part on its own with ASCII case folded.
 */
#include "platform/dos_wildcard.h"

#include "platform/ascii.h"

namespace dos {
namespace {

bool MatchPart(const std::string& pattern, const std::string& name) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (pattern[i] == '?') continue;
    if (i >= name.size() || platform::AsciiUpper(pattern[i]) != platform::AsciiUpper(name[i]))
      return false;
  }
  // Past the pattern's end the name must end too, while a trailing "?" also passes an ended name:
  // "AB?" matches "AB".
  return i >= name.size();
}

void SplitExtension(const std::string& name, std::string& base, std::string& ext) {
  size_t dot = name.find_last_of('.');
  // A dot at position 0, as in ".cfg", opens no extension.
  if (dot == std::string::npos || dot == 0) {
    base = name;
    ext.clear();
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  std::string patternBase, patternExt, nameBase, nameExt;
  SplitExtension(pattern, patternBase, patternExt);
  SplitExtension(name, nameBase, nameExt);
  return MatchPart(patternBase, nameBase) && MatchPart(patternExt, nameExt);
}

}  // namespace dos
