/*
 * Builds outcome notes and their one-line text. Failure always captures the host's error words;
 * NoList captures them only when there is an error.
 */
#include "twincull/run/file_outcome.h"

#include "common/strings.h"
#include "platform/dos_errors.h"

OutcomeNote OutcomeNote::Failure(const ShortString& what, int dosError) {
  return {OutcomeNote::Kind::kFailure, what, dosError, dos::LastHostErrorText()};
}

OutcomeNote OutcomeNote::NoList(const ShortString& listPath, int dosError) {
  // Without a DOS error hostReason stays empty, and Text adds no parenthesis.
  return {Kind::kNoList, listPath, dosError, dosError ? dos::LastHostErrorText() : ""};
}

ShortString OutcomeNote::Text() const {
  ShortString text;
  switch (kind) {
    case Kind::kNoList:
      text = "Unable to open " + UpperCase(subject);
      break;
    case Kind::kNoEntry:
      text = "Description not found for " + subject;
      break;
    case Kind::kNoNameLeft:
      text = "No unique name left for " + subject;
      break;
    case Kind::kFailure:
    case Kind::kNone:
      text = subject;
      break;
  }
  // Only a nonzero dosError appends the number and hostReason.
  if (dosError) text += " (DOS error " + IntToText(dosError) + ": " + hostReason + ")";
  return text;
}
