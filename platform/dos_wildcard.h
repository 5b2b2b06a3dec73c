// DOS wildcards in a file name.
#pragma once

#include <string>

namespace dos {

// The name against the pattern as DOS matches, without regard to case, base and extension
// apart: "*" takes the rest of its part, "?" one character or nothing at the part's end.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace dos
