#include "unnuke/file_move.h"

#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/removal/nuked_records.h"

namespace {

// The copy's name beside its destination until it is complete.
constexpr const char* kCopyName = "$UNNUKE.TMP";

}  // namespace

OutcomeNote MoveWithoutReplacing(const ShortString& from, const ShortString& to) {
  int error = dos::Rename(from, to);
  if (error == dos::kOk) return {};
  if (error != dos::kNotSameDevice)
    return OutcomeNote::Failure("Unable to move " + from + " to " + to, error);
  // Each note is made before the cleanup, whose own errors would change the host's words.
  ShortString copy = to.substr(0, NameStart(to)) + kCopyName;
  if ((error = dos::ReplaceWithCopy(copy, from))) {
    return OutcomeNote::Failure("Unable to copy " + from + " to " + to, error);
  }
  // Renaming, unlike the copy, never replaces a file that came in the meantime.
  if ((error = dos::Rename(copy, to))) {
    OutcomeNote note = OutcomeNote::Failure("Unable to copy " + from + " to " + to, error);
    // A copy that cannot be erased either keeps the scratch name, which the next copy replaces.
    (void)dos::Delete(copy);
    return note;
  }
  if ((error = dos::Delete(from))) {
    OutcomeNote note = OutcomeNote::Failure("Unable to erase " + from, error);
    // A copy that stays would be the file a second time: the operator hears of it.
    if (dos::Delete(to) != dos::kOk) note.subject += " nor its copy " + to;
    return note;
  }
  return {};
}
