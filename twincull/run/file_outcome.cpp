#include "twincull/run/file_outcome.h"

#include "platform/dos_errors.h"

OutcomeNote OutcomeNote::Failure(const ShortString& what, int dosError) {
  return {OutcomeNote::Kind::kFailure, what, dosError, dos::LastHostErrorText()};
}

OutcomeNote OutcomeNote::NoList(const ShortString& listPath, int dosError) {
  return {Kind::kNoList, listPath, dosError, dosError ? dos::LastHostErrorText() : ""};
}
