#include "tests/support/list_model.h"

#include <algorithm>

namespace list_model {
namespace {

constexpr size_t kShort = 255;   // a line is matched by its first 255 bytes
constexpr size_t kField = 12;    // an 8.3 name's field
constexpr size_t kWindow = 128;  // where an end-of-text mark ends a list being appended to

std::string Field(const std::string& name) {
  std::string field = name.substr(0, kField);
  return field + std::string(kField - field.size(), ' ');
}

}  // namespace

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<Line> Lines(std::string_view list) {
  std::vector<Line> lines;
  size_t textEnd = std::min(list.find('\x1A'), list.size());
  for (size_t at = 0; at < textEnd;) {
    size_t stop = std::min(list.find_first_of("\r\n", at), textEnd);
    Line line{std::string(list.substr(at, stop - at)), at, stop};
    if (stop < textEnd) line.end = stop + (list.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
    at = line.end;
    lines.push_back(line);
  }
  return lines;
}

std::string Word(const std::string& line) {
  std::string word;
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
  if (line.size() >= kOffset && line.find_first_not_of(' ') >= kOffset) return true;
  std::string word = Word(line);
  return word == "|" || word == ">";
}

std::optional<size_t> Entry(const std::vector<Line>& lines, const std::string& name) {
  for (bool exact : {true, false}) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& text = lines[i].text;
      if (text.empty() || text[0] == ' ' || text[0] == '\t') continue;
      if (exact ? Word(text) == name : Upper(Word(text)) == Upper(name)) return i;
    }
  }
  return std::nullopt;
}

std::string WithoutEntry(std::string_view list, const std::string& name,
                         std::vector<std::string>& removed) {
  std::vector<Line> lines = Lines(list);
  std::optional<size_t> entry = Entry(lines, name);
  if (!entry) return std::string(list);
  size_t last = *entry + 1;
  while (last < lines.size() && Continues(lines[last].text)) ++last;
  for (size_t i = *entry; i < last; ++i) removed.push_back(lines[i].text);
  std::string after(list);
  after.erase(lines[*entry].start, lines[last - 1].end - lines[*entry].start);
  return after;
}

std::string Renamed(std::string_view list, const std::string& name, const std::string& newName) {
  std::vector<Line> lines = Lines(list);
  std::optional<size_t> entry = Entry(lines, name);
  if (!entry) return std::string(list);
  const std::string& text = lines[*entry].text;
  std::string line;
  if (Upper(text.substr(0, kField)) == Upper(Field(name))) {
    line = Field(newName) + text.substr(kField);
  } else {
    size_t space = text.find(' ');
    line = Field(newName) + (space == std::string::npos ? "" : text.substr(space));
  }
  std::string after(list);
  after.replace(lines[*entry].start, text.size(), line);
  return after;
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
    std::string candidate =
        base.substr(0, std::max<size_t>(1, 8 - suffix.size())) + suffix + extension;
    if (!taken(candidate)) return candidate;
  }
}

std::string Appended(std::string nuked, const std::vector<std::string>& record) {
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
