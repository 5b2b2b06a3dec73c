#include "twincull/filelist/area_ages.h"

#include <vector>

#include "common/dates.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dos_date.h"
#include "platform/dos_fs.h"

namespace {

std::vector<int32_t>& Ages() {
  static std::vector<int32_t> ages;
  return ages;
}

}  // namespace

int32_t DirectoryAgeDays(const ShortString& directory) {
  dos::FindSearch search;
  dos::DirEntry entry;
  if (search.First(directory, dos::kAttrDirectory, entry) != dos::kOk ||
      entry.attr != dos::kAttrDirectory) {
    return 0;
  }
  platform::DateTime today = platform::TheClock().Now();
  platform::DateTime stamp = dos::UnpackDateTime(entry.date, entry.time);
  auto day = [](int value) { return static_cast<uint16_t>(value); };
  return DayNumber(day(today.year), day(today.month), day(today.day)) -
         DayNumber(day(stamp.year), day(stamp.month), day(stamp.day));
}

void TakeAreaAge(const ShortString& directory) {
  Ages().push_back(DirectoryAgeDays(StripTrailingBackslash(AddTrailingBackslash(directory))));
}

int32_t AreaAgeDays(int area) {
  return area >= 0 && static_cast<size_t>(area) < Ages().size() ? Ages()[static_cast<size_t>(area)]
                                                                : 0;
}

void ForgetAreaAges() {
  Ages().clear();
}
