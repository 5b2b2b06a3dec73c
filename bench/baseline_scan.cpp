// The floor of an unattended report-only run: every list read into name-and-code lines,
// the system sort, one pass over neighbours and a stat of each candidate's two files.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::string FirstWord(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find(' ', start) - start);
}

}  // namespace

int main() {
  std::vector<std::string> areas;
  std::ifstream config("TWINCULL.CFG");
  std::string line;
  while (std::getline(config, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Upper(FirstWord(line)) == "AREA") areas.push_back(line.substr(5));
  }
  {
    std::ofstream out("$BASE.TMP", std::ios::binary);
    for (size_t i = 0; i < areas.size(); ++i) {
      std::ifstream list(areas[i] + "/FILES.BBS", std::ios::binary);
      std::string code{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
      while (std::getline(list, line)) {
        std::string start = Upper(line.substr(0, 12));
        if (start.empty() || start[0] == ' ' || start[0] == '\r') continue;
        out << FirstWord(start) << ' ' << code << "\r\n";
      }
    }
  }
  if (std::system("LC_ALL=C sort -S 1M <'$BASE.TMP' >'$BASESORTED.TMP'") != 0) return 1;
  std::ifstream sorted("$BASESORTED.TMP", std::ios::binary);
  std::string previous;
  long candidates = 0;
  struct stat st {};
  auto pathOf = [&](const std::string& entry) {
    size_t space = entry.find(' ');
    int index = (entry[space + 1] - 'A') * 26 + (entry[space + 2] - 'A');
    return areas[static_cast<size_t>(index)] + "/" + entry.substr(0, space);
  };
  while (std::getline(sorted, line)) {
    size_t space = line.find(' ');
    if (!previous.empty() && previous.compare(0, previous.find(' '), line, 0, space) == 0 &&
        previous.substr(space) != line.substr(space)) {
      ++candidates;
      stat(pathOf(previous).c_str(), &st);
      stat(pathOf(line).c_str(), &st);
    }
    previous = line;
  }
  std::remove("$BASE.TMP");
  std::remove("$BASESORTED.TMP");
  std::cout << candidates << " candidate pairs\n";
  return 0;
}
