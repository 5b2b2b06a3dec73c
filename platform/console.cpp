#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

#include "platform/cp437.h"

namespace platform {

// Line mode: plain UTF-8 lines on standard output, so they stay in the scrollback.
void ConsoleWrite(std::string_view text) {
  std::string glyphs = Cp437ToUtf8(text);
  std::fwrite(glyphs.data(), 1, glyphs.size(), stdout);
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  std::fputc('\n', stdout);
}

void ConsoleLineUp() {
  // Only a terminal can take the cursor back; a pipe or a file keeps every line.
  if (isatty(STDOUT_FILENO)) std::fputs("\x1b[A\r", stdout);
}

}  // namespace platform
