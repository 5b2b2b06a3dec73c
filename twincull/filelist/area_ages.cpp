/*
 * Keeps one age in days for each area, in the order the areas are taken, in a function-local list
 * that all three public functions share. TakeAreaAge asks the directory for its own entry and
 * appends its age. AreaAgeDays reads an age back by index, giving 0 outside the list.
 * ForgetAreaAges empties the list, so the next run's takes start again at index 0.
 */
#include "twincull/filelist/area_ages.h"

#include <vector>

#include "common/dates.h"
#include "platform/clock.h"
#include "platform/dos_date.h"
#include "platform/dos_fs.h"

namespace {

std::vector<int32_t>& Ages() {
  static std::vector<int32_t> ages;
  return ages;
}

// Days since the entry's date stamp, when it is a plain directory; 0 otherwise.
int32_t AgeOf(int error, const dos::DirEntry& entry) {
  if (error != dos::kOk || entry.attr != dos::kAttrDirectory) return 0;
  platform::DateTime today = platform::TheClock().Now();
  platform::DateTime stamp = dos::UnpackDateTime(entry.date, entry.time);
  auto day = [](int value) { return static_cast<uint16_t>(value); };
  // Each date becomes a day number, and the ages are their difference: a stamp from yesterday
  // gives 1, and a stamp later than today gives a negative age.
  return DayNumber(day(today.year), day(today.month), day(today.day)) -
         DayNumber(day(stamp.year), day(stamp.month), day(stamp.day));
}

}  // namespace

void TakeAreaAge(dos::Directory& directory) {
  dos::DirEntry entry;
  int error = directory.Self(entry);
  // An age is appended even when Self fails (as 0), so that the age at index n stays with area n.
  Ages().push_back(AgeOf(error, entry));
}

int32_t AreaAgeDays(int area) {
  return area >= 0 && static_cast<size_t>(area) < Ages().size() ? Ages()[static_cast<size_t>(area)]
                                                                : 0;
}

void ForgetAreaAges() {
  Ages().clear();
}
