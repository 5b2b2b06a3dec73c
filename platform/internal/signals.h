// The program's signal handlers: what runs inside them is signal-safe, and what a terminal must
// do there comes through one callback.
#pragma once

namespace platform {

enum class TerminalSignal {
  kLeave,    // the program is about to stop (Ctrl-Z) or die: give the terminal back
  kReturn,   // the program goes on after fg: take the terminal again
  kResized,  // the window has a new size
};
// Runs inside a signal handler: it may do only what is signal-safe.
using TerminalSignalCallback = void (*)(TerminalSignal);

// Catches Ctrl-C, SIGTERM, SIGHUP and SIGQUIT (each one not ignored when the program started),
// Ctrl-Z, and with a terminal (`terminal` not null) resizes.
void CatchSignals(TerminalSignalCallback terminal);
// The process group of the command the program waits for (0: none), which has no terminal of
// its own: Ctrl-Z and fg stop and continue it with the program, and dying, the program ends it.
void SetCommandGroup(int processGroup);

// Stop signals that come while held are noted instead of ending the program.
void SetStopSignalsHeld(bool held);
// The first stop signal noted while held; 0 while none has come.
int NotedSignal();
// Becomes readable once a stop signal has been noted: a wait that polls it ends at once.
int StopSignalDescriptor();

}  // namespace platform
