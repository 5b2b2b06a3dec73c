// Runs one of our programs in an 80x25 pseudo-terminal and replays what it wrote into a
// terminal emulator (libvterm), to check glyphs and colours cell by cell.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class PtyTerminal {
 public:
  struct Flags {
    bool cursorVisible = true;
    bool alternateScreen = false;
    int mouseReports = 0;  // libvterm's VTERM_PROP_MOUSE: 0 none, 1 clicks, 2 drags, 3 every move
  };
  // How a cell is shown on a terminal without colours.
  struct Rendition {
    bool bold = false, underline = false, reverse = false, blink = false;
    bool operator==(const Rendition&) const = default;
  };

  struct Size {
    int columns, rows;
  };
  // With `jobControl` a small shell runs the program as its foreground job, as an interactive
  // shell does, so that Ctrl-Z stops it and Continue() brings it back, as fg does.
  PtyTerminal(const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment, Size size = {80, 25},
              bool jobControl = false);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Reads the program's output until `done` holds or the program ends (or 20 s pass).
  bool ReadUntil(const std::function<bool()>& done);
  // Waits for the program's end: its exit code, or 128 + the signal that ended it.
  int Wait();
  void Signal(int signalNumber);
  // The terminal gets a new size, as when its window is dragged (the program gets SIGWINCH).
  void Resize(Size size);
  // The foreground job was stopped (after Ctrl-Z); Continue() sends it on, as fg does.
  bool JobStopped() const;
  void Continue();
  // Types keys into the terminal.
  void Send(const std::string& keys);
  // How many bytes typed the terminal holds for the program, not yet read (in raw mode; a
  // terminal in line mode counts whole lines only).
  int Unread() const;
  bool Exited();
  // The program started in the terminal (a shell, for job-control tests).
  pid_t Pid() const { return child_; }

  // The emulated screen now: the UTF-8 text of a row, a cell's PC attribute as shown.
  std::string Row(int row) const;
  std::string Glyph(int column, int row) const;
  int Attribute(int column, int row) const;
  Rendition RenditionAt(int column, int row) const;
  // The cursor's column and row, from 1.
  std::pair<int, int> Cursor() const;
  bool CursorVisible() const { return flags_.cursorVisible; }
  bool AlternateScreen() const { return flags_.alternateScreen; }
  int MouseReports() const { return flags_.mouseReports; }
  // The cursor's cell, from 1.
  const std::string& Output() const { return output_; }
  // The terminal's modes as the pseudo-terminal has them now, and as it had them before the
  // program started (read then: once started, the program may have changed them already).
  termios Modes() const;
  const termios& ModesAtStart() const { return modesAtStart_; }

 private:
  void Feed(const char* bytes, size_t length);

  int master_ = -1;
  std::string slaveName_;
  pid_t child_ = -1;
  int exitCode_ = -1;
  struct VTerm* vterm_ = nullptr;
  std::string output_;
  Flags flags_;
  termios modesAtStart_{};
};

// Shows a rendition by name in a failed expectation.
inline void PrintTo(const PtyTerminal::Rendition& rendition, std::ostream* out) {
  *out << (rendition.bold ? "bold " : "") << (rendition.underline ? "underline " : "")
       << (rendition.reverse ? "reverse " : "") << (rendition.blink ? "blink " : "") << "text";
}
