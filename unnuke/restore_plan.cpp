#include "unnuke/restore_plan.h"

#include <algorithm>
#include <cctype>

#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "twincull/removal/record_area.h"

namespace {

// `name` in the case of a held name made from it (NAME~n.EXT): each letter the held name kept
// has its case there, a letter it cut takes the case of the last letter before it.
ShortString SpelledLike(const ShortString& name, const ShortString& held) {
  size_t nameDot = name.find('.');
  size_t heldDot = held.find('.');
  size_t kept = std::min(held.find('~'), heldDot);
  ShortString spelled = name;
  bool lower = false;
  for (size_t at = 0; at < spelled.size(); ++at) {
    size_t from = at < nameDot ? (at < kept ? at : ShortString::npos)
                               : (heldDot == ShortString::npos ? ShortString::npos
                                                               : heldDot + (at - nameDot));
    if (from < held.size() && std::isalpha(static_cast<unsigned char>(held[from])))
      lower = std::islower(static_cast<unsigned char>(held[from]));
    unsigned char letter = static_cast<unsigned char>(spelled[at]);
    spelled[at] = static_cast<char>(lower ? std::tolower(letter) : std::toupper(letter));
  }
  return spelled;
}

// The spelling the file had on disk, which its held copy keeps. A copy held under the record's
// own name may have been given that spelling by an older holding: its entry's spelling is then
// the best evidence left.
ShortString RestoredName(const NukedRecord& record, const ShortString& held) {
  dos::DirEntry entry;
  if (dos::GetEntry(held, entry) == dos::kOk) {
    ShortString spelled = Short(entry.name);
    if (UpperCase(spelled) != UpperCase(record.name)) return SpelledLike(record.name, spelled);
    if (spelled != record.name) return spelled;
  }
  if (record.entryLines.empty()) return record.name;
  return FirstWord(Short(record.entryLines.front()));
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
  // A cut record would put back an entry that names no file.
  if (!record.entryLines.empty() && !EntryNamesFile(record))
    return Skip("its entry line does not name " + record.name);
  RestorePlan plan;
  plan.held = HeldCopyOf(record);
  std::optional<AreaLine> area = AreaOfDirectory(areas, record.directory);
  if (!area) return Skip("no AREA line for " + record.directory);
  ShortString name = RestoredName(record, plan.held);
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
