// Times name lookups in a 1,000-file area through the DOS file layer, by the
// exact spelling on disk and by another case, against a bare stat and a scan.
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"

namespace {

constexpr int kFiles = 1000;
constexpr int kLookups = 200000;

// Mixed-case names, none of them all upper case: "Game0042.Zip", "gAME0043.zIP", ...
std::string MixedName(int i) {
  // Dropping the first digit of 10000 + i gives four zero-padded digits. Letters at positions
  // where (k + i) % 3 == 0 are raised: i = 42 gives "GamE0042.Zip" and i = 43 gives
  // "gaMe0043.ziP". The letters fall into all three residues, so no name is all upper case.
  std::string name = "game" + std::to_string(10000 + i).substr(1) + ".zip";
  for (size_t k = 0; k < name.size(); ++k) {
    if ((k + static_cast<size_t>(i)) % 3 == 0 && name[k] >= 'a' && name[k] <= 'z') name[k] -= 32;
  }
  return name;
}

void Time(const char* what, int lookups, const std::function<bool(int)>& lookup) {
  int found = 0;
  auto start = std::chrono::steady_clock::now();
  // i % kFiles cycles through the names, and the figure printed is the total time divided by the
  // number of lookups.
  for (int i = 0; i < lookups; ++i) found += lookup(i % kFiles) ? 1 : 0;
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  std::printf("%-34s %8.2f us/lookup  (%d of %d found)\n", what, spent.count() / lookups, found,
              lookups);
}

// What the index replaces: reading the directory for every lookup.
bool ScanFor(const std::string& dir, const std::string& upperName) {
  bool found = false;
  if (DIR* stream = opendir(dir.c_str())) {
    while (dirent* entry = readdir(stream)) {
      // The scan keeps reading after a match, so every call costs a full pass over the directory.
      if (UpperCase(entry->d_name) == upperName) found = true;
    }
    closedir(stream);
  }
  return found;
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-lookup-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string's own buffer with a new directory's name.
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "Files" / "Games");
  std::vector<std::string> names, hostPaths, exactPaths, otherCasePaths;
  for (int i = 0; i < kFiles; ++i) {
    names.push_back(MixedName(i));
    hostPaths.push_back((root / "Files" / "Games" / names.back()).string());
    std::ofstream(hostPaths.back()) << "x";
    exactPaths.push_back("C:\\Files\\Games\\" + names.back());
    // Every other-case path differs from the spelling on disk, since MixedName never yields an
    // all-upper name.
    otherCasePaths.push_back("C:\\FILES\\GAMES\\" + UpperCase(names.back()));
  }
  // It is set after the files exist and before the first timed lookup through the DOS layer.
  setenv("TWINCULL_DRIVE_C", root.c_str(), 1);

  std::printf("%d lookups in a directory of %d files\n", kLookups, kFiles);
  Time("stat of the host path", kLookups, [&](int i) {
    struct stat st {};
    return stat(hostPaths[i].c_str(), &st) == 0;
  });
  dos::DirEntry entry;
  const std::string gamesDir = (root / "Files" / "Games").string();
  // Only a hundredth of the lookups (2,000) are timed here, because each one reads all 1,000
  // entries. The per-lookup figure still divides by this smaller count.
  Time("scan of the directory (baseline)", kLookups / 100,
       [&](int i) { return ScanFor(gamesDir, UpperCase(names[i])); });
  Time("GetEntry, exact spelling", kLookups,
       [&](int i) { return dos::GetEntry(exactPaths[i], entry) == dos::kOk; });
  Time("GetEntry, other case", kLookups,
       [&](int i) { return dos::GetEntry(otherCasePaths[i], entry) == dos::kOk; });
  Time("FileExists, exact spelling", kLookups, [&](int i) { return FileExists(exactPaths[i]); });
  Time("FileExists, other case", kLookups, [&](int i) { return FileExists(otherCasePaths[i]); });

  // The error_code overload keeps a failed cleanup from throwing at exit.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
