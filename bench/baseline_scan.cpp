// The floor of an unattended report-only run: every list read into name-and-code lines, the
// system sort, one pass over neighbours by stem (the default pair test), and a stat of both
// files of each candidate pair; with -F also a byte compare of each candidate pair of one size.
// Reads the host folder of each area from FLOOR.CFG (make_board.py writes it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 65536;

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

// cmp of two files of one size.
bool SameBytes(const std::string& a, const std::string& b) {
  int fa = open(a.c_str(), O_RDONLY);
  int fb = open(b.c_str(), O_RDONLY);
  static std::vector<char> blockA(kBlock), blockB(kBlock);
  bool same = fa >= 0 && fb >= 0;
  while (same) {
    ssize_t gotA = read(fa, blockA.data(), kBlock);
    ssize_t gotB = read(fb, blockB.data(), kBlock);
    same = gotA == gotB && gotA >= 0 && std::memcmp(blockA.data(), blockB.data(), static_cast<size_t>(gotA)) == 0;
    if (gotA <= 0) break;
  }
  if (fa >= 0) close(fa);
  if (fb >= 0) close(fb);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  bool compare = argc > 1 && std::string(argv[1]) == "-F";
  std::vector<std::string> areas;
  std::ifstream config("FLOOR.CFG");
  std::string line;
  while (std::getline(config, line)) areas.push_back(line);
  {
    std::ofstream out("$BASE.TMP", std::ios::binary);
    for (size_t i = 0; i < areas.size(); ++i) {
      std::ifstream list(areas[i] + "/FILES.BBS", std::ios::binary);
      std::string code{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
      std::string previous;
      while (std::getline(list, line)) {
        std::string start = Upper(line.substr(0, 12));
        if (!start.empty() && start.back() == '\r') start.pop_back();
        if (start.empty() || start[0] == ' ' || start == previous) continue;
        previous = start;
        out << FirstWord(start) << ' ' << code << "\r\n";
      }
    }
  }
  if (std::system("LC_ALL=C sort -S 1M <'$BASE.TMP' >'$BASESORTED.TMP'") != 0) return 1;
  std::ifstream sorted("$BASESORTED.TMP", std::ios::binary);
  std::string previous;
  long candidates = 0;
  long identical = 0;
  auto pathOf = [&](const std::string& entry, size_t space) {
    int index = (entry[space + 1] - 'A') * 26 + (entry[space + 2] - 'A');
    return areas[static_cast<size_t>(index)] + "/" + entry.substr(0, space);
  };
  auto stemEnd = [](const std::string& entry, size_t space) {
    size_t dot = entry.find('.');
    return dot < space ? dot + 1 : space;
  };
  while (std::getline(sorted, line)) {
    size_t space = line.find(' ');
    size_t stem = stemEnd(line, space);
    if (!previous.empty()) {
      size_t previousSpace = previous.find(' ');
      if (stemEnd(previous, previousSpace) == stem && previous.compare(0, stem, line, 0, stem) == 0 &&
          previous.compare(previousSpace, 3, line, space, 3) != 0) {
        ++candidates;
        struct stat first {}, second {};
        std::string a = pathOf(previous, previousSpace);
        std::string b = pathOf(line, space);
        bool firstThere = stat(a.c_str(), &first) == 0;
        bool secondThere = stat(b.c_str(), &second) == 0;
        if (compare && firstThere && secondThere && first.st_size == second.st_size && SameBytes(a, b)) {
          ++identical;
        }
      }
    }
    previous = line;
  }
  std::remove("$BASE.TMP");
  std::remove("$BASESORTED.TMP");
  std::cout << candidates << " candidate pairs";
  if (compare) std::cout << ", " << identical << " identical";
  std::cout << "\n";
  return 0;
}
