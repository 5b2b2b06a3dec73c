/*
 * Loads one terminal type's terminfo entry through curses and copies what the renderer and key
 * decoder need into a TerminalQuirks: cursor addressing, colour count, blink, margin behaviour,
 * alternate screen and cursor strings, mouse support, and the byte strings of the function, arrow
 * and editing keys paired with their DOS scan codes. When setupterm fails, every default stays as
 * declared. The loaded entry is freed before returning.
 */
#include "platform/internal/terminal_quirks.h"

#include <term.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace platform {
namespace {

std::string StringCapability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr gives a null pointer for an absent capability and (char*)-1 for a name that is not a
  // string capability; both become empty, so callers test only empty().
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

TerminalQuirks ReadTerminalQuirks(const char* term) {
  TerminalQuirks quirks;
  int error = 0;
  if (setupterm(term, -1, &error) != 0) return quirks;
  quirks.cursorAddressing = !StringCapability("cup").empty();
  int colours = tigetnum("colors");
  // tigetnum answers negative for an absent or non-numeric capability; that counts as 0 colours,
  // which PenFor treats as monochrome.
  quirks.colours = colours < 0 ? 0 : colours;
  // Example: colors#8 makes this true, so bright letters turn bold; colors#256 makes it false, so
  // PenFor adds 60 for the 90–97 codes.
  quirks.brightIsBold = quirks.colours < 16;
  quirks.blink = !StringCapability("blink").empty();
  // Example: am without xenl gives true, and Render then never writes the bottom right cell.
  quirks.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  quirks.enterAlternateScreen = StringCapability("smcup");
  quirks.leaveAlternateScreen = StringCapability("rmcup");
  // A missing capability keeps the built-in string rather than leaving it empty.
  if (std::string hide = StringCapability("civis"); !hide.empty()) quirks.hideCursor = hide;
  if (std::string show = StringCapability("cnorm"); !show.empty()) quirks.showCursor = show;
  quirks.mouse = !StringCapability("kmous").empty();
  const char* name = term ? term : std::getenv("TERM");
  // A null term with TERM unset gives an empty name, which is not taken as the Linux console.
  quirks.mouseMotion = quirks.mouse && !std::string_view(name ? name : "").starts_with("linux");
  struct Named {
    const char* name;
    uint8_t scanCode;
  };
  // F1 to F5 take consecutive scan codes from kF1; a key the entry lacks adds nothing.
  for (Named key : std::initializer_list<Named>{{"kf1", scan::kF1},
                                                {"kf2", scan::kF1 + 1},
                                                {"kf3", scan::kF1 + 2},
                                                {"kf4", scan::kF1 + 3},
                                                {"kf5", scan::kF1 + 4},
                                                {"kcuu1", scan::kUp},
                                                {"kcud1", scan::kDown},
                                                {"kcub1", scan::kLeft},
                                                {"kcuf1", scan::kRight},
                                                {"kpp", scan::kPageUp},
                                                {"knp", scan::kPageDown},
                                                {"khome", scan::kHome},
                                                {"kend", scan::kEnd},
                                                {"kcbt", scan::kShiftTab},
                                                {"kich1", scan::kInsert},
                                                {"kdch1", scan::kDelete}}) {
    std::string bytes = StringCapability(key.name);
    if (!bytes.empty()) quirks.keys.push_back({bytes, key.scanCode});
  }
  // Every string kept was copied into a std::string above, so nothing in quirks points into the
  // freed entry.
  del_curterm(cur_term);
  return quirks;
}

}  // namespace platform
