// What a removal, a rename or the reading of a list did, handed back for the screen and the
// log to tell.
#pragma once

#include "common/short_string.h"

// What the operator hears of beside the outcome itself.
struct OutcomeNote {
  enum class Kind {
    kNone,
    kNoList,      // a description list cannot be opened: `subject` is its path
    kNoEntry,     // the list has no entry for the file: `subject` is the file's path
    kNoNameLeft,  // every new name is listed already: `subject` is the file's path
    kFailure,     // a step failed: `subject` says which
  };
  // With a DOS error (not 0), the host's words for it.
  Kind kind = Kind::kNone;
  ShortString subject;
  int dosError = 0;
  ShortString hostReason;

  static OutcomeNote NoList(const ShortString& listPath, int dosError = 0);
  static OutcomeNote NoEntry(const ShortString& path) { return {Kind::kNoEntry, path, 0, {}}; }
  static OutcomeNote NoNameLeft(const ShortString& path) {
    return {Kind::kNoNameLeft, path, 0, {}};
  }
  // A failed step, with the host's words for the DOS error the platform set last.
  static OutcomeNote Failure(const ShortString& what, int dosError);

  // What the screen and the log say of it.
  ShortString Text() const;
};

struct FileOutcome {
  enum class Kind {
    kRemoved,  // deleted from its area
    kHeld,     // moved whole to the holding area
    kRenamed,
    kReportOnly,  // ReportOnly keeps everything as it is
    kLocked,      // read-only: the file and its entry stay
    kKept,        // not done: the file and its entry stay, and the note says why
  };
  Kind kind = Kind::kKept;
  OutcomeNote note;
  // The pair is dealt with: removed, renamed, or kept by ReportOnly.
  bool Dealt() const { return kind != Kind::kLocked && kind != Kind::kKept; }
};
