// The operator's yes to a new name.
#pragma once

#include "common/short_string.h"

// Asks " \"NEWNAME\": Are you SURE (Y/N) "; yes to go ahead.
bool ConfirmRename(const ShortString& newName);
