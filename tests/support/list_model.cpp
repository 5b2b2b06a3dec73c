/*
 * Rebuilds the description-list edits from the stated rules alone. Lines splits the text and keeps
 * each line's byte offsets, Word and Continues read a single line, and Entries finds a name's
 * lines. WithoutEntry and Renamed copy every untouched byte from those offsets around their
 * changes. HeldName and PathLine build a holding-area record, and Appended adds it to NUKED.
 */
#include "tests/support/list_model.h"

#include <algorithm>

namespace list_model {
namespace {

constexpr size_t kShort = 255;   // a line is matched by its first 255 bytes
constexpr size_t kField = 12;    // an 8.3 name's field
constexpr size_t kWindow = 128;  // where an end-of-text mark ends a list being appended to

std::string Field(const std::string& name) {
  std::string field = name.substr(0, kField);
  // A longer name is cut to 12 bytes first, so the pad length never goes below zero.
  return field + std::string(kField - field.size(), ' ');
}

}  // namespace

std::string Upper(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change; bytes above 7Fh stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<Line> Lines(std::string_view list) {
  std::vector<Line> lines;
  // With no 1Ah, find gives npos and min keeps the whole list.
  size_t textEnd = std::min(list.find('\x1A'), list.size());
  for (size_t at = 0; at < textEnd;) {
    size_t stop = std::min(list.find_first_of("\r\n", at), textEnd);
    Line line{std::string(list.substr(at, stop - at)), at, stop};
    // A last line with no line end before the text's end or the 1Ah keeps end equal to stop.
    if (stop < textEnd) line.end = stop + (list.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
    at = line.end;
    lines.push_back(line);
  }
  return lines;
}

std::string Word(const std::string& line) {
  std::string word;
  // Control bytes are dropped before anything else, so a TAB neither ends the word nor becomes
  // part of it.
  for (char c : line.substr(0, kShort)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      break;
    }
  }
  return word;
}

bool Continues(const std::string& full) {
  std::string line = full.substr(0, kShort);
  if (line.empty()) return false;
  if (line[0] == '+' || line[0] == '>') return true;
  if (line[0] == ' ' && line.size() > 1 && (line[1] == '+' || line[1] == '>')) return true;
  // Example with OFFSET 32: a line of 32 spaces and then text has its first non-space at index 32,
  // so it continues. Thirty-one spaces do not, and a line shorter than 32 bytes never continues by
  // this test.
  if (line.size() >= kOffset && line.find_first_not_of(' ') >= kOffset) return true;
  std::string word = Word(line);
  return word == "|" || word == ">";
}

std::vector<size_t> Entries(const std::vector<Line>& lines, const std::string& name) {
  std::vector<size_t> entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    // A leading TAB is ruled out here, since Word would skip past it and find a name.
    if (text.empty() || text[0] == ' ' || text[0] == '\t') continue;
    if (Upper(Word(text)) == Upper(name)) entries.push_back(i);
  }
  return entries;
}

std::string WithoutEntry(std::string_view list, const std::string& name,
                         std::vector<std::string>& removed) {
  std::vector<Line> lines = Lines(list);
  std::string after;
  size_t kept = 0;  // bytes of `list` up to here already in `after`, or left out
  for (size_t entry : Entries(lines, name)) {
    // An entry line that is also a continuation of the one above went with it.
    if (lines[entry].start < kept) continue;
    size_t last = entry + 1;
    while (last < lines.size() && Continues(lines[last].text)) ++last;
    for (size_t i = entry; i < last; ++i) removed.push_back(lines[i].text);
    after += list.substr(kept, lines[entry].start - kept);
    // kept moves past the last removed line's end, line end included, so the removed block leaves
    // no blank line behind.
    kept = lines[last - 1].end;
  }
  return after + std::string(list.substr(kept));
}

std::string Renamed(std::string_view list, const std::string& name, const std::string& newName) {
  std::vector<Line> lines = Lines(list);
  std::string after;
  size_t kept = 0;
  for (size_t entry : Entries(lines, name)) {
    const std::string& text = lines[entry].text;
    std::string line;
    // Example: "FOO.TXT" padded to 12 matches a line whose first 12 bytes are "foo.txt     ", so
    // the text from column 13 is kept in place. A line "FOO.TXT Desc" does not match, and keeps "
    // Desc" after the new field.
    if (Upper(text.substr(0, kField)) == Upper(Field(name))) {
      line = Field(newName) + text.substr(kField);
    } else {
      size_t space = text.find(' ');
      line = Field(newName) + (space == std::string::npos ? "" : text.substr(space));
    }
    after += list.substr(kept, lines[entry].start - kept);
    after += line;
    // Only the line's text is replaced; its line end is copied with the bytes that follow.
    kept = lines[entry].start + text.size();
  }
  return after + std::string(list.substr(kept));
}

std::string HeldName(const std::string& name, const std::vector<std::string>& held) {
  auto taken = [&](const std::string& candidate) {
    if (Upper(candidate) == "NUKED") return true;
    for (const std::string& file : held) {
      if (Upper(file) == Upper(candidate)) return true;
    }
    return false;
  };
  if (!taken(name)) return name;
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot),
              extension = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1;; ++n) {
    std::string suffix = "~" + std::to_string(n);
    // Example: "LONGNAME.TXT" with ~1 gives "LONGNA~1.TXT"; from ~10 the base keeps 5 characters.
    // The max keeps at least one character of the base.
    std::string candidate =
        base.substr(0, std::max<size_t>(1, 8 - suffix.size())) + suffix + extension;
    if (!taken(candidate)) return candidate;
  }
}

std::string Appended(std::string nuked, const std::vector<std::string>& record) {
  // Only the last 128 bytes are searched for 1Ah. Everything from a mark found there on is dropped
  // before the record goes on; an earlier mark is kept as text.
  size_t windowStart = nuked.size() > kWindow ? nuked.size() - kWindow : 0;
  size_t mark = nuked.find('\x1A', windowStart);
  if (mark != std::string::npos) nuked.resize(mark);
  for (const std::string& line : record) nuked += line + "\r\n";
  return nuked;
}

std::string PathLine(const std::string& path, const std::string& name, const std::string& heldAs) {
  return Upper(heldAs) == Upper(name) ? path : path + " (held as " + heldAs + ")";
}

}  // namespace list_model
