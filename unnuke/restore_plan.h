// Whether a record can be restored, and where everything goes: found without changing anything.
#pragma once

#include <optional>
#include <vector>

#include "common/short_string.h"
#include "twincull/filelist/area_line.h"
#include "twincull/removal/list_rewrite.h"
#include "twincull/removal/nuked_records.h"

struct RestorePlan {
  ShortString held;         // the held copy
  ShortString destination;  // the file's place in its area, under the name its entry spells
  ShortString listPath;     // its area's description list
  bool listExists = false;
  DescriptionList list;  // the list as it stands (empty when it does not exist yet)
};

// The plan, or (in `skipReason`) why the record stays as it is.
struct PlanOrSkip {
  std::optional<RestorePlan> plan;
  ShortString skipReason;
};

PlanOrSkip PlanRestore(const NukedRecord& record, const std::vector<AreaLine>& areas);
