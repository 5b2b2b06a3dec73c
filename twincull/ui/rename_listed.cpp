#include "twincull/ui/rename_listed.h"

#include "twincull/removal/rename_dupe.h"
#include "twincull/removal/rename_unique.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/show_outcome.h"

bool RenameListedFile(const FileListLine& file) {
  ShortString newName = MakeUniqueName(file.name);
  // With every suffix taken there is no name to ask about.
  if (!newName.empty() && !AreYouSure(" \"" + newName + "\"")) return false;
  return ShowOutcome(RenameDupe(file, newName));
}
