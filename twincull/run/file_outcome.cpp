#include "twincull/run/file_outcome.h"

#include "platform/dos_errors.h"

OutcomeNote OutcomeNote::Failure(const ShortString& what, int dosError) {
  return {OutcomeNote::Kind::kFailure, what, dosError, dos::LastHostErrorText()};
}
