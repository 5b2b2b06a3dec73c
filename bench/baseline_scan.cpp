// The floor of an unattended report-only run, as lean as one thread makes it: every list read
// into name-and-code lines piped straight into the system sort, one pass over its output by stem
// (the default pair test), and a stat of both files of each candidate pair relative to its area's
// open folder; with -F also a byte compare of each candidate pair of one size.
// Reads the host folder of each area from FLOOR.CFG (make_board.py writes it).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kBlock = 65536;

// Buffered writes to a descriptor.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  void Put(std::string_view text) {
    if (buffer_.size() + text.size() > kBlock) Flush();
    buffer_.append(text);
  }
  void Flush() {
    for (size_t done = 0; done < buffer_.size();) {
      ssize_t wrote = write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (wrote <= 0) std::exit(1);
      done += static_cast<size_t>(wrote);
    }
    buffer_.clear();
  }

 private:
  int fd_;
  std::string buffer_;
};

// Calls `take` with each line of the descriptor, its ending (LF, CR LF) left off.
template <typename Take>
void EachLine(int fd, Take take) {
  std::vector<char> block(kBlock);
  std::string carried;
  for (;;) {
    ssize_t got = read(fd, block.data(), block.size());
    if (got <= 0) break;
    std::string_view read(block.data(), static_cast<size_t>(got));
    for (size_t end; (end = read.find('\n')) != std::string_view::npos;
         read.remove_prefix(end + 1)) {
      std::string_view line = read.substr(0, end);
      if (!carried.empty()) {
        carried.append(line);
        line = carried;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      take(line);
      carried.clear();
    }
    carried.append(read);
  }
  if (!carried.empty()) take(std::string_view(carried));
}

bool SameBytes(int dirA, const std::string& a, int dirB, const std::string& b) {
  int fa = openat(dirA, a.c_str(), O_RDONLY);
  int fb = openat(dirB, b.c_str(), O_RDONLY);
  static std::vector<char> blockA(kBlock), blockB(kBlock);
  bool same = fa >= 0 && fb >= 0;
  while (same) {
    ssize_t gotA = read(fa, blockA.data(), kBlock);
    ssize_t gotB = read(fb, blockB.data(), kBlock);
    same = gotA == gotB && gotA >= 0 &&
           std::memcmp(blockA.data(), blockB.data(), static_cast<size_t>(gotA)) == 0;
    if (gotA <= 0) break;
  }
  if (fa >= 0) close(fa);
  if (fb >= 0) close(fb);
  return same;
}

// The name part up to its stem's end: through the first dot, or the whole name.
size_t StemEnd(std::string_view entry, size_t space) {
  size_t dot = entry.find('.');
  return dot < space ? dot + 1 : space;
}

}  // namespace

int main(int argc, char** argv) {
  bool compare = argc > 1 && std::string(argv[1]) == "-F";
  std::vector<std::string> areas;
  int config = open("FLOOR.CFG", O_RDONLY);
  if (config < 0) return 1;
  EachLine(config, [&](std::string_view line) { areas.emplace_back(line); });
  close(config);
  // One open folder per area, as many as the system lets a process hold.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  std::vector<int> folders;
  for (const std::string& area : areas)
    folders.push_back(open(area.c_str(), O_RDONLY | O_DIRECTORY));

  // The sort, fed through one pipe and read through another.
  int toSort[2], fromSort[2];
  if (pipe(toSort) != 0 || pipe(fromSort) != 0) return 1;
  pid_t sort = fork();
  if (sort == 0) {
    dup2(toSort[0], 0);
    dup2(fromSort[1], 1);
    close(toSort[1]);
    close(fromSort[0]);
    setenv("LC_ALL", "C", 1);
    execlp("sort", "sort", "-S", "1M", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toSort[0]);
  close(fromSort[1]);
  {
    Output out(toSort[1]);
    for (size_t i = 0; i < areas.size(); ++i) {
      int list = openat(folders[i], "FILES.BBS", O_RDONLY);
      if (list < 0) continue;
      char code[4] = {' ', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26), '\n'};
      std::string previous, start;
      EachLine(list, [&](std::string_view line) {
        if (line.empty() || line[0] == ' ') return;
        start.assign(line.substr(0, std::min<size_t>(12, line.find(' '))));
        for (char& c : start) {
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        if (start == previous) return;
        previous = start;
        out.Put(start);
        out.Put(std::string_view(code, 4));
      });
      close(list);
    }
    out.Flush();
  }
  close(toSort[1]);

  std::string previous;
  long candidates = 0;
  long identical = 0;
  auto areaOf = [](std::string_view entry, size_t space) {
    return static_cast<size_t>((entry[space + 1] - 'A') * 26 + (entry[space + 2] - 'A'));
  };
  EachLine(fromSort[0], [&](std::string_view line) {
    size_t space = line.find(' ');
    size_t stem = StemEnd(line, space);
    if (!previous.empty()) {
      size_t previousSpace = previous.find(' ');
      if (StemEnd(previous, previousSpace) == stem &&
          previous.compare(0, stem, line.substr(0, stem)) == 0 &&
          previous.compare(previousSpace, 3, line.substr(space, 3)) != 0) {
        ++candidates;
        struct stat first {
        }, second{};
        int dirA = folders[areaOf(previous, previousSpace)], dirB = folders[areaOf(line, space)];
        std::string a = previous.substr(0, previousSpace);
        std::string b(line.substr(0, space));
        bool firstThere = fstatat(dirA, a.c_str(), &first, 0) == 0;
        bool secondThere = fstatat(dirB, b.c_str(), &second, 0) == 0;
        if (compare && firstThere && secondThere && first.st_size == second.st_size &&
            SameBytes(dirA, a, dirB, b)) {
          ++identical;
        }
      }
    }
    previous.assign(line);
  });
  close(fromSort[0]);
  int status = 0;
  waitpid(sort, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  std::printf("%ld candidate pairs", candidates);
  if (compare) std::printf(", %ld identical", identical);
  std::printf("\n");
  return 0;
}
