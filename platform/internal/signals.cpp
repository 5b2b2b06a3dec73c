#include "platform/internal/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform {
namespace {

TerminalSignalCallback terminalCallback = nullptr;
volatile sig_atomic_t held = 0;
volatile sig_atomic_t noted = 0;
volatile sig_atomic_t commandGroup = 0;
// Written by the handler, polled by the waits: a signal that comes just before a wait starts
// still ends it.
int wake[2] = {-1, -1};

void Catch(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

// A signal ignored by whoever started the program (nohup, a background job) stays ignored.
bool IgnoredFromStart(int signalNumber) {
  struct sigaction current {};
  sigaction(signalNumber, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void Unblock(int signalNumber) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Ends the program as the signal's default action does, the terminal given back first.
void DieOf(int signalNumber) {
  if (terminalCallback) terminalCallback(TerminalSignal::kLeave);
  if (commandGroup) kill(-commandGroup, SIGKILL);
  signal(signalNumber, SIG_DFL);
  Unblock(signalNumber);
  raise(signalNumber);
}

void OnStopSignal(int signalNumber) {
  if (!held) {
    DieOf(signalNumber);
    return;
  }
  int savedErrno = errno;
  if (noted == 0) noted = signalNumber;
  (void)!write(wake[1], "!", 1);
  errno = savedErrno;
}

void OnSuspend(int) {
  int savedErrno = errno;
  if (terminalCallback) terminalCallback(TerminalSignal::kLeave);
  if (commandGroup) kill(-commandGroup, SIGSTOP);
  // Stop as the default action would; the signal is blocked while its own handler runs.
  signal(SIGTSTP, SIG_DFL);
  Unblock(SIGTSTP);
  raise(SIGTSTP);
  // Here again after SIGCONT.
  Catch(SIGTSTP, OnSuspend, SA_RESTART);
  if (commandGroup) kill(-commandGroup, SIGCONT);
  if (terminalCallback) terminalCallback(TerminalSignal::kReturn);
  errno = savedErrno;
}

void OnResize(int) {
  terminalCallback(TerminalSignal::kResized);
}

}  // namespace

void CatchSignals(TerminalSignalCallback terminal) {
  terminalCallback = terminal;
  if (wake[0] < 0 && pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
  // Restarted calls: a file operation under way when a held signal comes goes on undisturbed.
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    if (!IgnoredFromStart(signalNumber)) Catch(signalNumber, OnStopSignal, SA_RESTART);
  }
  if (!IgnoredFromStart(SIGQUIT)) Catch(SIGQUIT, DieOf, 0);
  Catch(SIGTSTP, OnSuspend, SA_RESTART);
  if (!terminal) return;
  // Not restarted: a wait for keys wakes to draw the screen anew.
  Catch(SIGWINCH, OnResize, 0);
}

void SetCommandGroup(int processGroup) {
  commandGroup = processGroup;
}

void SetStopSignalsHeld(bool hold) {
  held = hold ? 1 : 0;
}

int NotedSignal() {
  return noted;
}

int StopSignalDescriptor() {
  return wake[0];
}

}  // namespace platform
