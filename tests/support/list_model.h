// The description-list rules and the holding area's record form, written out again from the
// rules alone, for the fuzzers and tests to check the program's own code against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace list_model {

inline constexpr size_t kOffset = 32;  // the default OFFSET

struct Line {
  std::string text;
  size_t start = 0, end = 0;  // its bytes, line end included
};

std::string Upper(std::string text);
// A line ends at CR (with an LF right after it), or at a lone LF; 1Ah ends the text.
std::vector<Line> Lines(std::string_view list);
// Of a line's first 255 bytes: control characters dropped, leading spaces skipped, up to the
// next space.
std::string Word(const std::string& line);
// A line led by "+" or ">" (after at most one space), by OFFSET spaces, or whose first word is a
// lone "|" or ">".
bool Continues(const std::string& line);
// The entries of `name`: lines in column 1 (not led by a space or a TAB) whose first word is the
// name without regard to ASCII case.
std::vector<size_t> Entries(const std::vector<Line>& lines, const std::string& name);
// The list without the entries of `name` and the continuation lines below each, which go to
// `removed` in list order; every other byte as it was.
std::string WithoutEntry(std::string_view list, const std::string& name,
                         std::vector<std::string>& removed);
// The list with each entry of `name` under `newName`: the description keeps its column when the
// name filled the 12-character field, else it follows the new field from the line's first space.
std::string Renamed(std::string_view list, const std::string& name, const std::string& newName);
// The name a held file takes: its own as its disk spells it, unless one of `held` has it in any
// case or it is NUKED; then NAME~1, NAME~2 and so on in that spelling, the part before the dot cut
// to keep eight characters.
std::string HeldName(const std::string& name, const std::vector<std::string>& held);
// NUKED with a record appended (each line ended by CR LF), at its end-of-text mark when its last
// 128 bytes hold one.
std::string Appended(std::string nuked, const std::vector<std::string>& record);
// A record's path line: the path, and " (held as NAME)" when its file is held under another name
// than the path's own, in any case.
std::string PathLine(const std::string& path, const std::string& name, const std::string& heldAs);

}  // namespace list_model
