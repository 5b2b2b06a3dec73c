// Ctrl-C, SIGTERM and SIGHUP end the program at once, the terminal given back, except while
// they are held: then each is only noted, and the program ends at its next stop point, so that
// no step under way is cut short.
#pragma once

namespace platform {

// What the program does before a held stop signal ends it.
using StopCleanUp = void (*)();

// From now on stop signals are held; `cleanUp` (may be null) runs before one ends the program.
void HoldStopSignals(StopCleanUp cleanUp);
// Stop signals end the program at once again; one noted while they were held ends it here.
void ReleaseStopSignals();
// A point where the program may stop: a noted stop signal runs the clean-up, then ends the
// program by that signal (the shell sees 128 + its number).
void StopPoint();
// A held stop signal has come: the program ends at its next stop point or release.
bool StopSignalNoted();

}  // namespace platform
