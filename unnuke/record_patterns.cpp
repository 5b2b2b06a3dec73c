#include "unnuke/record_patterns.h"

#include "platform/dos_wildcard.h"
#include "twincull/removal/record_area.h"

bool MatchesPattern(const ShortString& pattern, const NukedRecord& record) {
  ShortString directory = pattern.substr(0, NameStart(pattern));
  ShortString name = pattern.substr(NameStart(pattern));
  if (!directory.empty() && !SameDirectoryText(directory, record.directory)) return false;
  // A directory alone names every record in it, as DIR lists a whole directory.
  if (name.empty()) return !directory.empty();
  return dos::WildcardMatch(name, record.name);
}
