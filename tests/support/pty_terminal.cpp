/*
 * Runs a program on the slave side of a pseudo-terminal and keeps a libvterm screen of all it
 * writes, for tests to read cell by cell. The constructor forks the child onto the slave as its
 * controlling terminal. ReadUntil passes the master's output through Feed, into both the raw
 * output and the screen, until a test's condition holds. Wait reaps the program, Glyph, Attribute
 * and Cursor read the screen, and the job helpers look at the terminal's foreground process group.
 * The destructor kills whatever is left.
 */
#include "tests/support/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_program.h"

namespace {

// The PC colour of an ANSI palette index (bright ones 8-15).
int PcColour(const VTermColor& colour) {
  // ANSI order is black, red, green, yellow, blue, magenta, cyan, white, and the PC order swaps
  // the red and blue bits. Example: index 1 gives 4, and index 9 gives 4 | 8 = 12.
  constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // A colour given as RGB rather than as a palette index has no PC number.
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  int index = colour.indexed.idx;
  return kPc[index & 7] | (index & 8);
}

int OnProperty(VTermProp property, VTermValue* value, void* user) {
  auto* flags = static_cast<PtyTerminal::Flags*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) flags->cursorVisible = value->boolean;
  if (property == VTERM_PROP_ALTSCREEN) flags->alternateScreen = value->boolean;
  if (property == VTERM_PROP_MOUSE) flags->mouseReports = value->number;
  return 1;
}

// A shell's part of a job: returns in a new process group that has the terminal; the shell
// itself waits for it and ends with its exit code.
void StartForegroundJob() {
  pid_t job = fork();
  if (job == 0) {
    // The job becomes its own group and takes the terminal. SIGTTOU is ignored around tcsetpgrp,
    // because a background group setting the foreground would otherwise be stopped.
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    return;
  }
  // The shell sets the group too, so the group exists whichever process runs first.
  setpgid(job, job);
  int status = 0;
  // The loop retries waitpid until the job is reaped, as after an interrupting signal.
  while (waitpid(job, &status, 0) < 0) {
  }
  // _exit ends the shell with the job's code, 128 + signal when killed, without running the test
  // process's exit handlers.
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, Size terminalSize,
                         bool jobControl) {
  // O_NOCTTY keeps the test itself from taking the pseudo-terminal as its controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  grantpt(master_);
  unlockpt(master_);
  // winsize takes rows first, then columns.
  winsize size{static_cast<unsigned short>(terminalSize.rows),
               static_cast<unsigned short>(terminalSize.columns), 0, 0};
  slaveName_ = ptsname(master_);
  // The master answers for its slave's modes.
  modesAtStart_ = Modes();
  child_ = fork();
  if (child_ == 0) {
    // setsid leaves the child a session leader with no terminal, so TIOCSCTTY can give it the
    // slave. Its pid is then its process group, which kill(-child_) aims at.
    setsid();
    int slave = open(slaveName_.c_str(), O_RDWR);
    ioctl(slave, TIOCSCTTY, 0);
    ioctl(slave, TIOCSWINSZ, &size);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master_);
    // With job control, the process here stays as the waiting shell and never returns; only the
    // forked job goes on to run the program.
    if (jobControl) StartForegroundJob();
    setenv("TERM", "xterm-256color", 1);
    ExecProgram(program, arguments, environment);
  }
  vterm_ = vterm_new(terminalSize.rows, terminalSize.columns);
  vterm_set_utf8(vterm_, 1);
  VTermScreen* screen = vterm_obtain_screen(vterm_);
  // Static, so the callbacks outlive every screen pointing at them; flags_ is the user data
  // OnProperty receives.
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = OnProperty;
  vterm_screen_set_callbacks(screen, &callbacks, &flags_);
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
}

PtyTerminal::~PtyTerminal() {
  pid_t job = tcgetpgrp(master_);
  if (job > 0 && job != getpgrp()) kill(-job, SIGKILL);  // a job that never ended
  // A program not yet reaped is killed with its group and waited for before the screen is freed.
  if (exitCode_ < 0 && child_ > 0) {
    kill(-child_, SIGKILL);
    Wait();
  }
  if (child_ > 0) kill(-child_, SIGKILL);  // whatever the program left running
  vterm_free(vterm_);
  close(master_);
}

void PtyTerminal::Feed(const char* bytes, size_t length) {
  // Bytes are kept raw in output_ as well as drawn on the screen.
  output_.append(bytes, length);
  vterm_input_write(vterm_, bytes, length);
}

bool PtyTerminal::ReadUntil(const std::function<bool()>& done) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (done()) return true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole seconds are compared, so the limit falls between 20 and 21 seconds after the call.
    if (now.tv_sec - start.tv_sec > 20) return false;
    pollfd output{master_, POLLIN, 0};
    // The 100 ms poll lets `done` be asked again even with no output, which Wait's waitpid
    // condition relies on.
    if (poll(&output, 1, 100) <= 0) continue;
    char bytes[4096];
    ssize_t got = read(master_, bytes, sizeof bytes);
    // EIO: the program ended and the terminal closed.
    if (got <= 0) return done();
    Feed(bytes, static_cast<size_t>(got));
  }
}

int PtyTerminal::Wait() {
  if (exitCode_ >= 0) return exitCode_;
  int status = 0;
  // A child the program left behind may hold the terminal open: watch the program itself.
  if (!ReadUntil([&] { return waitpid(child_, &status, WNOHANG) == child_; })) {
    kill(-child_, SIGKILL);
    waitpid(child_, &status, 0);
  }
  // Reads until the master has nothing waiting, so the screen holds the program's last output.
  ReadUntil([this] {
    pollfd output{master_, POLLIN, 0};
    return poll(&output, 1, 0) <= 0;
  });
  // Example: a program killed by SIGINT (2) gives 130.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

void PtyTerminal::Signal(int signalNumber) {
  // Only the program's own pid gets the signal, not its group.
  kill(child_, signalNumber);
}

std::string PtyTerminal::Glyph(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(vterm_), VTermPos{row - 1, column - 1}, &cell);
  std::string glyph;
  // An empty cell reads as a space; only the cell's first code point is taken.
  uint32_t code = cell.chars[0] == 0 ? ' ' : cell.chars[0];
  if (code < 0x80) {
    glyph += static_cast<char>(code);
  } else if (code < 0x800) {
    glyph += static_cast<char>(0xC0 | code >> 6);
    glyph += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    glyph += static_cast<char>(0xE0 | code >> 12);
    glyph += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    glyph += static_cast<char>(0x80 | (code & 0x3F));
  }
  return glyph;
}

std::string PtyTerminal::Row(int row) const {
  std::string text;
  // Always 80 columns, whatever size the terminal was given.
  for (int column = 1; column <= 80; ++column) text += Glyph(column, row);
  return text;
}

int PtyTerminal::Attribute(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(vterm_), VTermPos{row - 1, column - 1}, &cell);
  int foreground = PcColour(cell.fg), background = PcColour(cell.bg);
  if (foreground < 0 || background < 0) return -1;
  // A bold foreground is the bright one on terminals of eight colours.
  if (cell.attrs.bold) foreground |= 8;
  // Laid out as a PC text attribute. Example: bold white (7) on blue (index 4, PC 1) gives 1 << 4
  // | 15 = 1Fh.
  return (cell.attrs.blink ? 0x80 : 0) | background << 4 | foreground;
}

PtyTerminal::Rendition PtyTerminal::RenditionAt(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(vterm_), VTermPos{row - 1, column - 1}, &cell);
  return {cell.attrs.bold != 0, cell.attrs.underline != 0, cell.attrs.reverse != 0,
          cell.attrs.blink != 0};
}

std::pair<int, int> PtyTerminal::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // libvterm counts from 0; the answer is column first, then row, each counted from 1.
  return {position.col + 1, position.row + 1};
}

termios PtyTerminal::Modes() const {
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

void PtyTerminal::Resize(Size size) {
  winsize window{static_cast<unsigned short>(size.rows), static_cast<unsigned short>(size.columns),
                 0, 0};
  // The screen and the kernel's window size change together; a changed size sends SIGWINCH to the
  // foreground group.
  vterm_set_size(vterm_, size.rows, size.columns);
  ioctl(master_, TIOCSWINSZ, &window);
}

bool PtyTerminal::JobStopped() const {
  // As a shell sees it: every process of the job has stopped.
  pid_t job = tcgetpgrp(master_);
  int stopped = 0;
  // An entry that is not a process, or one that ends during the scan, gives an empty line and is
  // skipped.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string line;
    std::getline(file, line);
    // pid (name) state ppid pgrp ...: the name may hold spaces and parentheses itself.
    size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) continue;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string state;
    pid_t parent = 0, group = 0;
    if (!(fields >> state >> parent >> group) || group != job) continue;
    // One process of the group not stopped answers false at once; a group with no processes
    // answers false too.
    if (state != "T") return false;
    ++stopped;
  }
  return stopped > 0;
}

void PtyTerminal::Continue() {
  // SIGCONT goes to every process of the current foreground group.
  kill(-tcgetpgrp(master_), SIGCONT);
}

void PtyTerminal::Send(const std::string& keys) {
  [[maybe_unused]] ssize_t written = write(master_, keys.data(), keys.size());
}

int PtyTerminal::Unread() const {
  // Only the program's side of the terminal knows what waits there for it.
  int slave = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  int unread = 0;
  if (slave < 0 || ioctl(slave, FIONREAD, &unread) != 0) unread = 0;
  if (slave >= 0) close(slave);
  return unread;
}

bool PtyTerminal::Exited() {
  siginfo_t info{};
  // WNOWAIT leaves the child unreaped, so Wait can still collect its exit code later.
  return waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child_;
}
