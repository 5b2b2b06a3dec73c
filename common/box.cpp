/*
 * Builds boxes of code page 437 frame characters, either as strings (BoxLines) or drawn at a
 * screen position (DrawBox). The inner width comes from the first text row, so all rows are
 * expected to have that width. An empty text gives a box with only a top and a bottom edge, as
 * wide inside as twice the margin.
 */
#include "common/box.h"

#include "platform/console.h"

namespace {
int WidthOf(const std::vector<std::string>& text) {
  return text.empty() ? 0 : static_cast<int>(text.front().size());
}
}  // namespace

std::string BoxTop(const BoxFrame& frame, int width) {
  return frame.topLeft + std::string(static_cast<size_t>(width), frame.horizontal) + frame.topRight;
}

std::string BoxBottom(const BoxFrame& frame, int width) {
  return frame.bottomLeft + std::string(static_cast<size_t>(width), frame.horizontal) +
         frame.bottomRight;
}

std::string BoxRow(const BoxFrame& frame, const std::string& text) {
  return frame.vertical + text + frame.vertical;
}

std::vector<std::string> BoxLines(const BoxFrame& frame, const std::vector<std::string>& text) {
  int width = WidthOf(text);
  std::vector<std::string> lines{BoxTop(frame, width)};
  for (const std::string& row : text) lines.push_back(BoxRow(frame, row));
  lines.push_back(BoxBottom(frame, width));
  return lines;
}

void DrawBox(int column, int row, const BoxFrame& frame, const std::vector<std::string>& text,
             BoxLineEnds lineEnds, int margin, std::optional<uint8_t> textAttribute) {
  // The frame attribute is taken on entry and restored after each text, so textAttribute colours
  // only the text and the frame's attribute holds afterwards.
  uint8_t frameAttribute = platform::TextAttr();
  auto endRow = [lineEnds](bool textRow) {
    if (lineEnds == BoxLineEnds::kAllRows || (textRow && lineEnds == BoxLineEnds::kTextRows))
      platform::ConsoleWriteLine();
  };
  // Example: rows of 10 characters with a margin of 1 give edges of 12 horizontal characters, 14
  // with the corners.
  int width = WidthOf(text) + 2 * margin;
  std::string blanks(static_cast<size_t>(margin), ' ');
  platform::GotoXY(column, row);
  platform::ConsoleWrite(BoxTop(frame, width));
  endRow(false);
  for (const std::string& line : text) {
    // Each row is placed with GotoXY, so the box lands in place whatever lineEnds is. The line
    // ends only let a plain-line console show the rows apart.
    platform::GotoXY(column, ++row);
    platform::ConsoleWrite(frame.vertical + blanks);
    if (textAttribute) platform::SetTextAttr(*textAttribute);
    platform::ConsoleWrite(line);
    platform::SetTextAttr(frameAttribute);
    platform::ConsoleWrite(blanks + frame.vertical);
    endRow(true);
  }
  platform::GotoXY(column, ++row);
  platform::ConsoleWrite(BoxBottom(frame, width));
  endRow(false);
}
