// Putting one record back: the held file into its area, its lines into its list, the record
// out of NUKED.
#pragma once

#include <vector>

#include "twincull/removal/nuked_records.h"
#include "twincull/run/file_outcome.h"
#include "unnuke/restore_plan.h"

struct RestoreResult {
  OutcomeNote failure;                    // kNone when the record was restored
  std::vector<OutcomeNote> undoFailures;  // steps that could not be taken back after it
  bool Restored() const { return failure.kind == OutcomeNote::Kind::kNone; }
};

// All or nothing: a step that fails takes back the steps before it, so that the held file,
// the list and NUKED are as they were. The record is marked restored in `nuked` when done.
RestoreResult RestoreRecord(NukedRecord& record, const RestorePlan& plan, NukedList& nuked);
