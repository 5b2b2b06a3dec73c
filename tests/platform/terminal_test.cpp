#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "platform/internal/terminal_quirks.h"
#include "platform/internal/terminal_renderer.h"
#include "tests/support/table.h"

namespace {

std::array<uint16_t, platform::kScreenCells> BlankCells() {
  std::array<uint16_t, platform::kScreenCells> cells;
  cells.fill(0x0720);
  return cells;
}

TEST(TerminalRenderer, SendsOnlyWhatChanged) {
  platform::TerminalRenderer renderer(platform::ReadTerminalQuirks("xterm-256color"));
  auto cells = BlankCells();
  platform::ScreenView view{cells.data(), 1, 1, true, {}};
  EXPECT_FALSE(renderer.Render(view).empty());
  EXPECT_EQ(renderer.Render(view), "");
  cells[80 * 2 + 4] = 0x1F41;
  EXPECT_EQ(renderer.Render(view), "\x1b[?25l\x1b[3;5H\x1b[97;44mA\x1b[1;1H\x1b[?12l\x1b[?25h");
  EXPECT_EQ(renderer.Render(view), "");
  view.cursorVisible = false;
  EXPECT_EQ(renderer.Render(view), "\x1b[?25l");
  // After the terminal lost its content every cell goes out once more.
  renderer.Invalidate();
  std::string redrawn = renderer.Render(view);
  EXPECT_NE(redrawn.find("\x1b[97;44mA\x1b[37;40m"), std::string::npos);
  EXPECT_GE(redrawn.size(), 2000u);
  EXPECT_EQ(renderer.Render(view), "");
}

TEST(TerminalRenderer, AttributesBecomeSgrCodes) {
  // The terminal and a cell; the codes that start the cell.
  const TestCase<std::tuple<const char*, uint16_t>, std::string> cases[] = {
      {{"xterm-256color", 0x1F41}, "\x1b[0;97;44m"},
      {{"xterm-256color", 0x4E41}, "\x1b[0;93;41m"},
      {{"xterm-256color", 0x9A41}, "\x1b[0;5;92;44m"},
      {{"xterm", 0x1E41}, "\x1b[0;1;33;44m"},
      {{"linux", 0x0341}, "\x1b[0;36;40m"},
      {{"xterm-mono", 0x7041}, "\x1b[0;7;39;49m"},
      // Monochrome: what the colours tell apart stays apart.
      {{"vt100", 0x1F41}, "\x1b[0;1;39;49m"},
      {{"vt100", 0x1E41}, "\x1b[0;1;39;49m"},
      {{"vt100", 0x1A41}, "\x1b[0;39;49m"},
      {{"vt100", 0x1341}, "\x1b[0;4;39;49m"},
      {{"vt100", 0x4E41}, "\x1b[0;1;7;39;49m"},
      {{"vt100", 0x9A41}, "\x1b[0;5;39;49m"},
      {{"vt100", 0x0741}, "\x1b[0;39;49m"},
  };
  CheckTable(cases, [](const char* term, uint16_t cell) {
    platform::TerminalRenderer renderer(platform::ReadTerminalQuirks(term));
    auto cells = BlankCells();
    cells.fill(cell);
    std::string out = renderer.Render({cells.data(), 1, 1, false, {}});
    // The codes run from the cursor's move to the cell's glyph.
    return out.substr(out.find("H") + 1, out.find('A', out.find("H")) - out.find("H") - 1);
  });
}

TEST(TerminalRenderer, Cp437Glyphs) {
  platform::TerminalRenderer renderer(platform::ReadTerminalQuirks("xterm-256color"));
  auto cells = BlankCells();
  platform::ScreenView view{cells.data(), 1, 1, false, {}};
  renderer.Render(view);
  cells[0] = 0x0701;
  cells[1] = 0x077F;
  cells[2] = 0x07C9;
  std::string out = renderer.Render(view);
  EXPECT_NE(out.find("\xe2\x98\xba\xe2\x8c\x82\xe2\x95\x94"), std::string::npos);
}

}  // namespace

namespace {

TEST(TerminalRenderer, MousePointerOverTheCellUnderIt) {
  platform::TerminalRenderer renderer(platform::ReadTerminalQuirks("xterm-256color"));
  auto cells = BlankCells();
  cells[80 * 9 + 29] = 0x1E41;
  // A "*" whose colours are the cell's blink and intensity bits XOR 1Fh.
  platform::MousePointer pointer{true, 0x8800, 0x1F2A, 30, 10};
  platform::ScreenView view{cells.data(), 1, 1, false, pointer};
  renderer.Render(view);
  EXPECT_EQ(renderer.Render(view), "");
  view.pointer.column = 31;
  // The old cell comes back as it is, the new one gets the pointer (07h AND 88h XOR 1Fh).
  EXPECT_EQ(renderer.Render(view), "\x1b[10;30H\x1b[93;44mA\x1b[97m*");
  view.pointer.shown = false;
  EXPECT_EQ(renderer.Render(view), "\x1b[10;31H\x1b[37;40m ");
}

}  // namespace
