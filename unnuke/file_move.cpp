#include "unnuke/file_move.h"

#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "unnuke/nuked_records.h"

namespace {

// The copy's name beside its destination until it is complete.
constexpr const char* kCopyName = "$UNNUKE.TMP";

}  // namespace

int MoveWithoutReplacing(const ShortString& from, const ShortString& to) {
  int error = dos::Rename(from, to);
  if (error != dos::kNotSameDevice) return error;
  ShortString copy = to.substr(0, NameStart(to)) + kCopyName;
  error = dos::ReplaceWithCopy(copy, from);
  // Renaming, unlike the copy, never replaces a file that came in the meantime.
  if (!error) error = dos::Rename(copy, to);
  if (error) {
    dos::Delete(copy);
    return error;
  }
  error = dos::Delete(from);
  if (error) dos::Delete(to);
  return error;
}
