#include "unnuke/restore_plan.h"

#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "twincull/removal/record_area.h"

namespace {

// The name as the entry spells it (the holding area keeps it in upper case only).
ShortString RestoredName(const NukedRecord& record) {
  if (record.entryLines.empty()) return record.name;
  ShortString spelled = FirstWord(Short(record.entryLines.front()));
  return UpperCase(spelled) == UpperCase(record.name) ? spelled : record.name;
}

PlanOrSkip Skip(const ShortString& reason) {
  return {std::nullopt, reason};
}

}  // namespace

PlanOrSkip PlanRestore(const NukedRecord& record, const std::vector<AreaLine>& areas) {
  switch (StateOf(record)) {
    case HeldState::kReplaced:
      return Skip("held copy replaced by a later one");
    case HeldState::kInArea:
      return Skip("in its area, not held");
    case HeldState::kGone:
      return Skip("no longer held");
    case HeldState::kHeld:
      break;
  }
  RestorePlan plan;
  plan.held = HeldCopyOf(record);
  std::optional<AreaLine> area = AreaOfDirectory(areas, record.directory);
  if (!area) return Skip("no AREA line for " + record.directory);
  ShortString name = RestoredName(record);
  plan.destination = record.directory + name;
  dos::DirEntry there;
  if (dos::GetEntry(plan.destination, there) == dos::kOk)
    return Skip("something of that name is there");
  plan.listPath = area->ListPath();
  plan.listExists = FileExists(plan.listPath);
  if (plan.listExists) plan.list = ReadDescriptionFile(plan.listPath);
  // Its entry twice would make the list name the file twice.
  if (!record.entryLines.empty() && FindEntryLine(plan.list, name)) {
    return Skip(plan.listPath + " has an entry for it already");
  }
  return {plan, {}};
}
