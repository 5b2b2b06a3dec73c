// The name a removed file is held under in the holding area.
#pragma once

#include "common/short_string.h"

// Finds in `heldName` the file's own name (as its disk spells it), unless something in the
// holding area has it (in any case) or it is the name of NUKED; then the first free one of
// NAME~1, NAME~2 and so on, the part before the dot cut so that it and the suffix stay within
// eight characters. Empty when no name is free. The DOS error of a name that cannot be looked at
// (the holding area missing), or 0.
int FreeHeldName(const ShortString& name, ShortString& heldName);
