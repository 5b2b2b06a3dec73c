/*
 * Turns a text picture source into 80×25 cells, each holding its attribute in the high byte and
 * its character in the low byte. It also turns those cells into the stored-picture byte codes.
 * ReadScreenSource walks the lines through three parts: a header of attribute letters, the glyph
 * rows and the attribute rows. It only joins them into cells once all 25 of each have been
 * checked. CrunchScreen then encodes colour changes, runs and row ends, cell by cell.
 */
#include "pictures/screen_source.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "platform/cp437.h"

namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

// The code page 437 byte of every glyph; a plain blank is 20h, not one of the blank glyphs.
const std::unordered_map<std::string, uint8_t>& GlyphBytes() {
  // The map is filled from 255 down to 0, so when two bytes share a glyph the lower byte is
  // written last and wins.
  static const std::unordered_map<std::string, uint8_t> bytes = [] {
    std::unordered_map<std::string, uint8_t> map;
    for (int byte = 255; byte >= 0; --byte)
      map[platform::Cp437Glyph(static_cast<uint8_t>(byte))] = static_cast<uint8_t>(byte);
    // This maps a typed space to 20h, overriding whichever blank glyph took " ".
    map[" "] = ' ';
    return map;
  }();
  return bytes;
}

size_t Utf8Length(unsigned char lead) {
  // Any byte from 80h that is below E0h, continuation bytes included, counts as a two-byte lead; a
  // sequence that is not a glyph then fails the lookup.
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

[[noreturn]] void Fault(int lineNumber, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + what);
}

std::vector<uint8_t> TextRow(std::string_view line, int lineNumber) {
  std::vector<uint8_t> row;
  for (size_t at = 0; at < line.size();) {
    size_t length = Utf8Length(static_cast<unsigned char>(line[at]));
    auto found = GlyphBytes().find(std::string(line.substr(at, length)));
    if (found == GlyphBytes().end()) Fault(lineNumber, "a character outside code page 437");
    row.push_back(found->second);
    at += length;
  }
  // The count is in glyphs, not bytes: a box-drawing glyph is three UTF-8 bytes but one column.
  if (row.size() != kScreenColumns) Fault(lineNumber, "a row must have 80 characters");
  return row;
}

}  // namespace

ScreenCells ReadScreenSource(std::string_view source) {
  std::map<char, uint8_t> legend;
  std::vector<std::vector<uint8_t>> text;
  std::vector<std::string> letters;
  enum class Part { kHeader, kText, kAttributes } part = Part::kHeader;
  int lineNumber = 0;
  // Lines are split at '\n'; a final line without one is still read, and a trailing '\n' adds no
  // empty line.
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++lineNumber;
    // Blank and ';' lines are skipped only in the header; in the other parts a blank line fails
    // the row check.
    if (part == Part::kHeader && (line.empty() || line[0] == ';')) continue;
    if (line == "text") {
      part = Part::kText;
    } else if (line == "attributes") {
      part = Part::kAttributes;
    } else if (part == Part::kHeader) {
      // In "attribute F 1F", the letter is at index 10, a space at 11 and the hex from 12, so at
      // least 13 characters are needed. A letter given twice keeps its last value.
      if (line.size() < 13 || !line.starts_with("attribute ") || line[11] != ' ') {
        Fault(lineNumber, "expected \"attribute LETTER HEX\"");
      }
      legend[line[10]] = static_cast<uint8_t>(std::stoi(std::string(line.substr(12)), nullptr, 16));
    } else if (part == Part::kText) {
      text.push_back(TextRow(line, lineNumber));
    } else {
      if (line.size() != kScreenColumns) Fault(lineNumber, "a row must have 80 attribute letters");
      for (char letter : line) {
        if (!legend.contains(letter))
          Fault(lineNumber, std::string("unknown attribute letter ") + letter);
      }
      letters.emplace_back(line);
    }
  }
  // Exactly 25 rows of each are required; a source with no "text" or "attributes" part fails here.
  if (text.size() != kScreenRows || letters.size() != kScreenRows) {
    throw std::runtime_error("a picture has 25 text rows and 25 attribute rows");
  }
  ScreenCells cells{};
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // For example, letter F defined as 1F over the character "A" (41h) gives the cell 1F41h.
      cells[row * kScreenColumns + column] =
          static_cast<uint16_t>(legend[letters[row][column]] << 8 | text[row][column]);
    }
  }
  return cells;
}

std::vector<uint8_t> CrunchScreen(const ScreenCells& cells) {
  std::vector<uint8_t> bytes;
  // A value of -1 means no attribute has been emitted yet, which forces both colour codes on the
  // first cell.
  int attribute = -1;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns;) {
      uint16_t cell = cells[row * kScreenColumns + column];
      auto wanted = static_cast<uint8_t>(cell >> 8);
      auto character = static_cast<uint8_t>(cell & 0xFF);
      // The image starts from attribute 00h: the first cell sets both colours.
      if (attribute < 0 || (wanted & 0x0F) != (attribute & 0x0F)) bytes.push_back(wanted & 0x0F);
      if (attribute < 0 || (wanted & 0x70) != (attribute & 0x70))
        bytes.push_back(0x10 + ((wanted >> 4) & 7));
      // 1Bh is emitted when the blink bit differs; before the first cell, it is compared against
      // 0.
      if ((wanted & 0x80) != (attribute < 0 ? 0 : attribute & 0x80)) bytes.push_back(0x1B);
      attribute = wanted;
      int run = 1;
      // Runs never cross a row, and they stop at 256 so that run-1 fits in one byte.
      while (column + run < kScreenColumns && run < 256 &&
             cells[row * kScreenColumns + column + run] == cell) {
        ++run;
      }
      // For example, five blanks become 19h 04h. A single blank falls through and is written as a
      // plain 20h.
      if (character == ' ' && run >= 2) {
        bytes.insert(bytes.end(), {0x19, static_cast<uint8_t>(run - 1)});
      } else if (run >= 4 || character < 0x20) {
        // Bytes below 20h are codes, so such a character can only come as a run.
        bytes.insert(bytes.end(), {0x1A, static_cast<uint8_t>(run - 1), character});
      } else {
        // Runs of 1 to 3 printable characters are written literally, because that takes no more
        // bytes than the three-byte run code.
        bytes.insert(bytes.end(), static_cast<size_t>(run), character);
      }
      column += run;
    }
    // 18h ends each of the 25 rows.
    bytes.push_back(0x18);
  }
  return bytes;
}
