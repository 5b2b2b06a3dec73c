/*
 * Reads the holding area's NUKED file as plain text and compares its records with the files beside
 * it. TextLines splits the bytes into lines, IsPathLine picks out the records, and HeldName gives
 * the file each record leads to. The result is a map from upper-cased held name to the last such
 * record, set against a map of the regular files in the folder. A name found in only one of the
 * two maps goes to the matching list of the result.
 */
#include "tests/support/holding_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Lines end at CR LF, CR or LF; 1Ah ends the text.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  // With no 1Ah, find answers npos and substr keeps the whole text.
  std::string text = bytes.substr(0, bytes.find('\x1A'));
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    // A CR LF pair is stepped over as one line end; a lone CR or LF is one byte. At the text's
    // end, compare sees fewer than two bytes and the step is one. Example: "A\r\nB" gives "A" and
    // "B", while "A\n\nB" gives "A", "" and "B".
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// Written by twincull, a path line starts in column 1.
bool IsPathLine(const std::string& line) {
  if (line.empty() || line[0] == ' ') return false;
  std::string word = line.substr(0, line.find(' '));
  bool drive =
      word.size() >= 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0]));
  return drive || word.find_first_of("\\/") != std::string::npos;
}

std::string HeldName(const std::string& pathLine) {
  const std::string marker = " (held as ";
  size_t at = pathLine.rfind(marker);
  // The held-as form counts only when the name in parentheses is non-empty and has no space or
  // separator; otherwise the line is read as a plain path.
  if (at != std::string::npos && pathLine.ends_with(")")) {
    std::string name =
        pathLine.substr(at + marker.size(), pathLine.size() - 1 - at - marker.size());
    if (!name.empty() && name.find_first_of(" \\/") == std::string::npos) return name;
  }
  size_t separator = pathLine.find_last_of("\\/");
  if (separator == std::string::npos)
    separator = pathLine.size() >= 2 && pathLine[1] == ':' ? 1 : std::string::npos;
  return separator == std::string::npos ? pathLine : pathLine.substr(separator + 1);
}

}  // namespace

HoldingState CheckHoldingArea(const std::filesystem::path& hold) {
  std::ifstream in(hold / "NUKED", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The record that has each held name last.
  std::map<std::string, std::string> owners;
  for (const std::string& line : TextLines(bytes.str())) {
    // Names are keyed upper-cased, so records for "a.txt" and "A.TXT" lead to one file.
    if (IsPathLine(line)) owners[Upper(HeldName(line))] = line;
  }
  std::map<std::string, std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator(hold)) {
    std::string name = entry.path().filename().string();
    // NUKED itself and anything that is not a regular file, such as a subfolder, are not held
    // copies.
    if (name != "NUKED" && entry.is_regular_file()) held[Upper(name)] = name;
  }
  HoldingState state;
  for (const auto& [upper, name] : held) {
    if (!owners.contains(upper)) state.copiesWithoutRecord.push_back(name);
  }
  for (const auto& [upper, record] : owners) {
    if (!held.contains(upper)) state.recordsWithoutCopy.push_back(record);
  }
  return state;
}
