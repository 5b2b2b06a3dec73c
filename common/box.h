// Boxes of code page 437 frame characters, drawn at a place or written as plain lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BoxFrame {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
inline constexpr BoxFrame kSingleFrame{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
inline constexpr BoxFrame kDoubleFrame{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

// The top and bottom edges of a box `width` cells wide inside, and one row between its sides.
std::string BoxTop(const BoxFrame& frame, int width);
std::string BoxBottom(const BoxFrame& frame, int width);
std::string BoxRow(const BoxFrame& frame, const std::string& text);
// Every line of a box around `text`, whose rows have one width: top, rows, bottom.
std::vector<std::string> BoxLines(const BoxFrame& frame, const std::vector<std::string>& text);

// Which rows end with a line end, so that a console of plain lines shows them too.
enum class BoxLineEnds { kNone, kTextRows, kAllRows };

// Draws a box around `text` with its top left corner at `column`, `row` of the output window:
// the frame in the current text attribute (the attribute afterwards too), `margin` blanks on
// each side of the text, and the text in `textAttribute` when one is given.
void DrawBox(int column, int row, const BoxFrame& frame, const std::vector<std::string>& text,
             BoxLineEnds lineEnds = BoxLineEnds::kNone, int margin = 0,
             std::optional<uint8_t> textAttribute = std::nullopt);
