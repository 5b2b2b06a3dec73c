/*
 * Reads a description list against its folder to find entries whose files are gone, and gathers
 * the text of any new lists left waiting beside a list. Both functions read files whole, as bytes.
 */
#include "tests/support/list_check.h"

#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

std::vector<std::string> EntriesWithoutFiles(const std::filesystem::path& list,
                                             const std::filesystem::path& dir) {
  std::vector<std::string> orphans;
  std::string text = ReadAll(list);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Lines led by a space are continuations and 1Ah is the end mark, so neither is an entry. An
    // entry's name is its text up to the first space.
    if (!line.empty() && line[0] != ' ' && line[0] != '\x1A') {
      std::string name = line.substr(0, line.find(' '));
      if (!std::filesystem::exists(dir / name)) orphans.push_back(name);
    }
    // Runs of CR and LF are skipped together, so blank lines never become entries; nothing but
    // line ends left means the end.
    at = text.find_first_not_of("\r\n", end);
    if (at == std::string::npos) break;
  }
  return orphans;
}

std::vector<std::string> WaitingLists(const std::filesystem::path& dir) {
  std::vector<std::string> lists;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("$$TWINCULL-"))
      lists.push_back(ReadAll(entry.path()));
  }
  return lists;
}
