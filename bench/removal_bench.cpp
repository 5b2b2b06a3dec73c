// Removes 10,000 duplicates from a generated board (20 areas, lists of 1,000 entries),
// checks that every list stayed consistent, and times the run against a floor that does
// the same durable work by hand, leanly: unlink, the new list to a temporary file, fsync,
// rename, fsync the directory.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/run_files.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/list_progress.h"

namespace {

constexpr int kAreaPairs = 10;
constexpr int kEntries = 1000;
namespace fs = std::filesystem;

std::string Name(int entry) {
  char name[16];
  std::snprintf(name, sizeof name, "F%07d.ZIP", entry);
  return name;
}

std::string Area(int index) {
  return "A" + std::to_string(index);
}

// Areas 0-9 and 10-19 list the same names; the copies in 10-19 are the ones to go.
void MakeBoard(const fs::path& root) {
  fs::remove_all(root);
  fs::create_directories(root);
  std::ofstream areas(root / "AREAS.CFG");
  for (int area = 0; area < 2 * kAreaPairs; ++area) {
    fs::create_directories(root / Area(area));
    areas << "AREA " << Area(area) << "\r\n";
    std::ofstream list(root / Area(area) / "FILES.BBS", std::ios::binary);
    for (int entry = 0; entry < kEntries; ++entry) {
      list << Name(entry) << "  Description of entry " << entry << " in area " << area << "\r\n";
      if (entry % 10 == 0) list << std::string(32, ' ') << "| a continuation line\r\n";
      std::ofstream(root / Area(area) / Name(entry)) << "data " << entry;
    }
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Every remaining entry's file exists, and no removed file's entry remains.
bool Consistent(const fs::path& root) {
  for (int area = 0; area < 2 * kAreaPairs; ++area) {
    std::istringstream list(ReadAll(root / Area(area) / "FILES.BBS"));
    int entries = 0;
    for (std::string line; std::getline(list, line);) {
      if (line.empty() || line[0] == ' ') continue;
      ++entries;
      if (!fs::exists(root / Area(area) / line.substr(0, line.find(' ')))) return false;
    }
    if (entries != (area < kAreaPairs ? kEntries : 0)) return false;
    for (int entry = 0; entry < kEntries; ++entry) {
      if (fs::exists(root / Area(area) / Name(entry)) != (area < kAreaPairs)) return false;
    }
  }
  return true;
}

// Wall and processor time since it was made: the flushes make the wall time vary from run to
// run far more than the program's own work does.
class Timer {
 public:
  struct Seconds {
    double wall = 0;
    double processor = 0;
  };
  Seconds Elapsed() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
            ProcessorSeconds() - processor_};
  }

 private:
  static double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
  double processor_ = ProcessorSeconds();
};

Timer::Seconds RunLibrary(const fs::path& root) {
  fs::current_path(root);
  RunOptions.AreaListFile = "AREAS.CFG";
  RunOptions.ReportOnly = false;
  RunOptions.Interactive = false;
  PrepareRunFiles();
  BuildFileListShown(ReadAreaLines(RunOptions.AreaListFile));
  Timer timer;
  for (int area = kAreaPairs; area < 2 * kAreaPairs; ++area) {
    for (int entry = 0; entry < kEntries; ++entry)
      DeleteDupe(ParseListLine(Name(entry) + " " + AreaCodeOf(area)));
  }
  return timer.Elapsed();
}

// The list's bytes, read with plain reads; its permission bits in `mode`.
std::string ReadList(const fs::path& list, mode_t& mode) {
  std::string bytes;
  int fd = open(list.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  fstat(fd, &st);
  mode = st.st_mode & 07777;
  char block[65536];
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) bytes.append(block, got);
  close(fd);
  return bytes;
}

// The list without the entry of `name` and the continuation lines below it.
std::string WithoutEntry(const std::string& bytes, const std::string& name) {
  size_t entry = bytes.starts_with(name + " ") ? 0 : bytes.find("\n" + name + " ") + 1;
  size_t end = bytes.find('\n', entry) + 1;
  while (end < bytes.size() && bytes[end] == ' ') end = bytes.find('\n', end) + 1;
  return bytes.substr(0, entry) + bytes.substr(end);
}

// The same durable work, done directly and leanly: the file unlinked, the list read, the new
// list written whole to a temporary file beside it with the list's permission bits, flushed,
// renamed over the list, and the directory flushed.
Timer::Seconds RunFloor(const fs::path& root) {
  Timer timer;
  for (int area = kAreaPairs; area < 2 * kAreaPairs; ++area) {
    fs::path dir = root / Area(area);
    std::string list = (dir / "FILES.BBS").string();
    std::string temp = (dir / "FLOOR-XXXXXX").string();
    for (int entry = 0; entry < kEntries; ++entry) {
      unlink((dir / Name(entry)).c_str());
      mode_t mode = 0;
      std::string kept = WithoutEntry(ReadList(list, mode), Name(entry));
      std::string made = temp;
      int fd = mkostemp(made.data(), O_CLOEXEC);
      fchmod(fd, mode);
      if (write(fd, kept.data(), kept.size()) != static_cast<ssize_t>(kept.size())) return {};
      fsync(fd);
      close(fd);
      rename(made.c_str(), list.c_str());
      int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      fsync(dirFd);
      close(dirFd);
    }
  }
  return timer.Elapsed();
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root =
      argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "twincull-removal-bench";
  root = fs::absolute(root);
  // Each side starts on a board already on disk: its flushes wait for its own work only.
  MakeBoard(root);
  sync();
  Timer::Seconds floorTime = RunFloor(root);
  MakeBoard(root);
  sync();
  // The program's own lines ("Reading file areas...") go nowhere; the figures go to stderr.
  if (!std::freopen("/dev/null", "w", stdout)) return 1;
  Timer::Seconds libraryTime = RunLibrary(root);
  bool consistent = Consistent(root);
  double removals = kAreaPairs * kEntries;
  std::fprintf(stderr,
               "%.0f removals: %.2f s (%.3f ms each); floor %.2f s (%.3f ms each); ratio %.2f; "
               "processor %.3f ms each, floor %.3f ms, ratio %.2f; lists %s\n",
               removals, libraryTime.wall, libraryTime.wall * 1000 / removals, floorTime.wall,
               floorTime.wall * 1000 / removals, libraryTime.wall / floorTime.wall,
               libraryTime.processor * 1000 / removals, floorTime.processor * 1000 / removals,
               libraryTime.processor / floorTime.processor,
               consistent ? "consistent" : "INCONSISTENT");
  fs::current_path(root.parent_path());
  fs::remove_all(root);
  return consistent ? 0 : 1;
}
