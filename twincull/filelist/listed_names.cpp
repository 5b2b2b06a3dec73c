#include "twincull/filelist/listed_names.h"

#include <utility>

#include "common/strings.h"
#include "twincull/filelist/entry_line.h"

bool ListedNames::Next(ShortString& name) {
  while (list_.ReadLine(line_, kNameField)) {
    ShortString start = UpperCase(line_);
    if (!StartsInColumnOne(start) || start == previousEntry_) continue;
    name = FirstWord(start);
    if (name.empty()) continue;
    previousEntry_ = std::move(start);
    return true;
  }
  return false;
}
