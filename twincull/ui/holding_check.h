// A run that may remove into the holding area finds out before its list whether the area can
// take files, instead of at its first move.
#pragma once

// True when the run (of the kind `interactive` says) may go on: it moves nothing into a holding
// area (it reports only, deletes, or renames unattended), or its holding area can be written.
// Otherwise a -GO run ends with exit code 99 after one line naming TEMPAREA, and a run from the
// options screen says so in a box until ENTER and does not start.
bool HoldingAreaReady(bool interactive);
