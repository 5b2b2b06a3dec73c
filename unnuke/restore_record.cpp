#include "unnuke/restore_record.h"

#include "common/files.h"
#include "platform/dos_fs.h"
#include "twincull/removal/list_text.h"
#include "unnuke/file_move.h"
#include "unnuke/text_replace.h"

namespace {

// What a restore has changed so far.
struct StepsTaken {
  bool moved = false;
  bool listReplaced = false;
};

OutcomeNote Failure(const ShortString& what, int error) {
  return OutcomeNote::Failure(what, error);
}
bool Failed(const OutcomeNote& note) {
  return note.kind != OutcomeNote::Kind::kNone;
}

// The new texts are written before anything moves, so that a full disk changes nothing; then
// the file, the list and NUKED, in that order: a program killed between two steps leaves the
// file in its area and its lines still in NUKED.
OutcomeNote TakeSteps(const NukedRecord& record, const RestorePlan& plan, const NukedList& nuked,
                      StepsTaken& taken) {
  bool listChanges = !record.entryLines.empty();
  std::string newNuked = nuked.BytesWithout(&record);
  if (listChanges) {
    DescriptionList list = plan.list;
    AppendLines(list, record.entryLines);
    if (int error = WriteScratch(kListScratch, ListBytes(list))) {
      return Failure(ShortString("Unable to write ") + kListScratch, error);
    }
  }
  if (!newNuked.empty()) {
    if (int error = WriteScratch(kNukedScratch, newNuked)) {
      return Failure(ShortString("Unable to write ") + kNukedScratch, error);
    }
  }
  if (OutcomeNote note = MoveWithoutReplacing(plan.held, plan.destination); Failed(note))
    return note;
  taken.moved = true;
  if (listChanges) {
    if (int error = ReplaceFromScratch(plan.listPath, kListScratch)) {
      return Failure("Unable to replace " + plan.listPath, error);
    }
    taken.listReplaced = true;
  }
  // A NUKED left with nothing in it goes.
  int error =
      newNuked.empty() ? dos::Delete(nuked.path) : ReplaceFromScratch(nuked.path, kNukedScratch);
  if (error) return Failure("Unable to replace " + nuked.path, error);
  return {};
}

// Puts back the list as it was (a list made new goes again), then the file.
std::vector<OutcomeNote> TakeBack(const RestorePlan& plan, const StepsTaken& taken) {
  std::vector<OutcomeNote> failures;
  if (taken.listReplaced) {
    int error = plan.listExists ? ReplaceText(plan.listPath, ListBytes(plan.list), kListScratch)
                                : dos::Delete(plan.listPath);
    if (error) failures.push_back(Failure("Unable to put back " + plan.listPath, error));
  }
  if (taken.moved) {
    if (OutcomeNote note = MoveWithoutReplacing(plan.destination, plan.held); Failed(note))
      failures.push_back(note);
  }
  return failures;
}

}  // namespace

RestoreResult RestoreRecord(NukedRecord& record, const RestorePlan& plan, NukedList& nuked) {
  RestoreResult result;
  StepsTaken taken;
  result.failure = TakeSteps(record, plan, nuked, taken);
  if (result.Restored()) {
    record.restored = true;
  } else {
    result.undoFailures = TakeBack(plan, taken);
  }
  EraseFile(kListScratch);
  EraseFile(kNukedScratch);
  return result;
}
