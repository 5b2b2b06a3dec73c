#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ascii.h"
#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"

namespace dos::host {
namespace {

// The names of one directory, built once and rebuilt when the directory changes.
struct DirIndex {
  timespec mtime{};
  timespec ctime{};
  ino_t inode = 0;
  // Built so soon after the directory's last change that a further change could
  // carry the same time stamp (coarse kernel clocks, FAT's two seconds, NFS).
  bool racy = false;
  std::vector<std::string> names;                          // byte order
  std::unordered_map<std::string, size_t> firstByFolded;  // folded name -> first in byte order
};

bool Exists(const std::string& hostPath, bool* isDirectory) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) return false;
  if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
  return true;
}

// The indexes kept hold at most this many names between them: a board of thousands of areas
// would not fit in memory with every index. What a directory's last listing held is kept in
// short: enough to answer for a name it lacks, or for a name it has in one spelling only.
constexpr size_t kMostIndexedNames = 16384;

uint32_t FoldedHash(std::string_view folded) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : folded) hash = (hash ^ c) * 16777619u;
  return hash;
}

struct ListingInShort {
  std::vector<uint32_t> hashes;           // of each folded name, sorted
  std::vector<std::string> oddSpellings;  // names neither all upper case nor all lower case

  explicit ListingInShort(const std::vector<std::string>& names) {
    hashes.reserve(names.size());
    for (const std::string& name : names) {
      std::string folded = platform::AsciiUpperCase(name);
      hashes.push_back(FoldedHash(folded));
      if (name != folded && name != platform::AsciiLowerCase(name)) oddSpellings.push_back(name);
    }
    std::sort(hashes.begin(), hashes.end());
  }

  // How many names of the listing fold as `folded` does (a hash shared by another name counts).
  size_t Count(const std::string& folded) const {
    auto [first, last] = std::equal_range(hashes.begin(), hashes.end(), FoldedHash(folded));
    return static_cast<size_t>(last - first);
  }

  // Where the one name that folds as `name` does is, other than `name` itself: as the listing
  // kept it, else all upper case or all lower case; false when none of these is there.
  bool FindOtherSpelling(const std::string& hostDir, const std::string& name,
                         const std::string& folded, std::string& hostPath) const {
    auto there = [&](const std::string& spelling) {
      if (spelling == name) return false;
      hostPath = Join(hostDir, spelling);
      return Exists(hostPath, nullptr);
    };
    for (const std::string& odd : oddSpellings) {
      if (platform::AsciiUpperCase(odd) == folded && there(odd)) return true;
    }
    return there(folded) || there(platform::AsciiLowerCase(folded));
  }
};

struct IndexCache {
  std::unordered_map<std::string, DirIndex> indexes;
  size_t indexedNames = 0;
  std::unordered_map<std::string, ListingInShort> listings;

  void Keep(const std::string& hostDir, DirIndex index) {
    Forget(hostDir);
    listings.insert_or_assign(hostDir, ListingInShort(index.names));
    if (indexedNames + index.names.size() > kMostIndexedNames) {
      indexes.clear();
      indexedNames = 0;
    }
    indexedNames += index.names.size();
    indexes[hostDir] = std::move(index);
  }

  // Lets the index go; the listing in short stays unless the directory changed.
  void Forget(const std::string& hostDir, bool changed = false) {
    auto found = indexes.find(hostDir);
    if (found != indexes.end()) {
      indexedNames -= found->second.names.size();
      indexes.erase(found);
    }
    if (changed) listings.erase(hostDir);
  }
};

IndexCache& Cache() {
  static IndexCache cache;
  return cache;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

constexpr time_t kRacySeconds = 3;

bool ChangedLately(const struct stat& st) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) < kRacySeconds;
}

// The index of a directory; `trustRacy` false rebuilds one that may have missed a change.
const DirIndex* IndexOf(const std::string& hostDir, bool trustRacy) {
  struct stat st {};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  auto& indexes = Cache().indexes;
  auto found = indexes.find(hostDir);
  if (found != indexes.end() && found->second.inode == st.st_ino &&
      SameTime(found->second.mtime, st.st_mtim) && SameTime(found->second.ctime, st.st_ctim) &&
      (trustRacy || !found->second.racy)) {
    return &found->second;
  }
  DirIndex index;
  index.mtime = st.st_mtim;
  index.ctime = st.st_ctim;
  index.inode = st.st_ino;
  index.racy = ChangedLately(st);
  if (DIR* dir = opendir(hostDir.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") index.names.push_back(std::move(name));
    }
    closedir(dir);
  }
  std::sort(index.names.begin(), index.names.end());
  for (size_t i = 0; i < index.names.size(); ++i) {
    index.firstByFolded.emplace(platform::AsciiUpperCase(index.names[i]), i);
  }
  Cache().Keep(hostDir, std::move(index));
  return &indexes[hostDir];
}

bool MatchInIndex(const DirIndex* index, const std::string& dir, const std::string& name,
                  std::string& hostPath, bool* isDirectory) {
  if (!index) return false;
  auto found = index->firstByFolded.find(platform::AsciiUpperCase(name));
  if (found == index->firstByFolded.end()) return false;
  hostPath = Join(dir, index->names[found->second]);
  return Exists(hostPath, isDirectory);
}

// The first entry of `dir` that equals `name` without regard to case; `dirFound` tells
// whether `dir` is a directory at all.
bool MatchIndexed(const std::string& dir, const std::string& name, std::string& hostPath,
                  bool* isDirectory, bool* dirFound = nullptr) {
  std::string indexed = dir.empty() ? "." : dir;
  const DirIndex* index = IndexOf(indexed, true);
  if (dirFound) *dirFound = index != nullptr;
  if (MatchInIndex(index, dir, name, hostPath, isDirectory)) return true;
  // A miss in an index that may have missed a change is checked once more, rebuilt.
  if (!index || !index->racy) return false;
  return MatchInIndex(IndexOf(indexed, false), dir, name, hostPath, isDirectory);
}

// The entry of `dir` that `name` means: exact spelling, else the first match ignoring case.
bool MatchEntry(const std::string& dir, const std::string& name, std::string& hostPath,
                bool* isDirectory) {
  std::string exact = Join(dir, name);
  if (Exists(exact, isDirectory)) {
    hostPath = exact;
    return true;
  }
  return MatchIndexed(dir, name, hostPath, isDirectory);
}

// Why the entry `name` of `dir` cannot be reached: the host's reason when the directory holds
// it but it cannot be looked at (a link loop, a search refused), else ENOENT.
int EntryErrno(const std::string& dir, const std::string& name) {
  std::string exact = Join(dir, name);
  struct stat st {};
  if (lstat(exact.c_str(), &st) == 0 && stat(exact.c_str(), &st) != 0) return errno;
  return ENOENT;
}

// Splits a DOS path into its host starting directory and its components.
int Split(const std::string& dosPath, std::string& base, std::vector<std::string>& parts) {
  size_t pos = 0;
  base = ".";
  if (dosPath.size() >= 2 && dosPath[1] == ':' &&
      ((dosPath[0] >= 'A' && dosPath[0] <= 'Z') || (dosPath[0] >= 'a' && dosPath[0] <= 'z'))) {
    std::string variable = "TWINCULL_DRIVE_";
    variable += platform::AsciiUpper(dosPath[0]);
    const char* root = std::getenv(variable.c_str());
    if (!root || !*root) return Refuse(kInvalidDrive, variable + " is not set");
    base = root;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    pos = 2;
  } else if (!dosPath.empty() && IsPathSeparator(dosPath[0])) {
    base = "/";
  }
  parts.clear();
  std::string part;
  for (; pos <= dosPath.size(); ++pos) {
    if (pos == dosPath.size() || IsPathSeparator(dosPath[pos])) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += dosPath[pos];
    }
  }
  return kOk;
}

// Walks `count` components of `parts` from `base`; each must be an existing directory.
int WalkDirectories(std::string& current, const std::vector<std::string>& parts, size_t count) {
  if (count == 0) return kOk;
  // Spelled exactly as on disk, the whole path costs one stat.
  std::string exact = current;
  for (size_t i = 0; i < count; ++i) exact = Join(exact, parts[i]);
  bool isDirectory = false;
  if (Exists(exact, &isDirectory) && isDirectory) {
    current = std::move(exact);
    return kOk;
  }
  for (size_t i = 0; i < count; ++i) {
    std::string next;
    isDirectory = false;
    bool found = MatchEntry(current, parts[i], next, &isDirectory);
    if (!found || !isDirectory) {
      FromErrno(found ? ENOTDIR : EntryErrno(current, parts[i]), false);
      return kPathNotFound;
    }
    current = std::move(next);
  }
  return kOk;
}

}  // namespace

int ExactHostPath(const std::string& dosPath, std::string& hostPath) {
  std::vector<std::string> parts;
  int error = Split(dosPath, hostPath, parts);
  if (error) return error;
  if (dosPath.empty()) return FromErrno(ENOENT, false);
  for (const std::string& part : parts) hostPath = Join(hostPath, part);
  return kOk;
}

int ResolveDirectory(const std::string& dosPath, std::string& hostDir, std::string& lastName) {
  std::vector<std::string> parts;
  int error = Split(dosPath, hostDir, parts);
  if (error) return error;
  // A drive's directory is walked to by no component: it must be there all the same.
  bool isDirectory = false;
  if (parts.size() <= 1 && hostDir != "." && hostDir != "/" &&
      !(Exists(hostDir, &isDirectory) && isDirectory)) {
    FromErrno(ENOENT, false);
    return kPathNotFound;
  }
  if (parts.empty()) {
    lastName.clear();
    return kOk;
  }
  lastName = parts.back();
  return WalkDirectories(hostDir, parts, parts.size() - 1);
}

int ResolveDirectoryPath(const std::string& dosPath, std::string& hostDir) {
  std::vector<std::string> parts;
  int error = Split(dosPath, hostDir, parts);
  if (error) return error;
  // The areas of a board are mostly folders of one parent: the parent found for the last
  // directory is tried first, and only its last component looked for.
  static std::string lastBase, lastHostParent;
  static std::vector<std::string> lastParentParts;
  bool plainLast = !parts.empty() && parts.back() != "." && parts.back() != "..";
  if (plainLast && hostDir == lastBase && lastParentParts.size() == parts.size() - 1 &&
      std::equal(lastParentParts.begin(), lastParentParts.end(), parts.begin())) {
    std::string found;
    bool isDirectory = false;
    if (MatchEntry(lastHostParent, parts.back(), found, &isDirectory) && isDirectory) {
      hostDir = std::move(found);
      return kOk;
    }
  }
  std::string base = hostDir;
  error = WalkDirectories(hostDir, parts, parts.size());
  if (!error && plainLast) {
    lastBase = std::move(base);
    lastParentParts.assign(parts.begin(), parts.end() - 1);
    lastHostParent = ParentOf(hostDir);
  }
  return error;
}

int ResolveExisting(const std::string& dosPath, std::string& hostPath) {
  std::string dir, name;
  int error = ResolveDirectory(dosPath, dir, name);
  if (error) return error;
  if (name.empty()) {
    if (dosPath.empty()) return FromErrno(ENOENT, false);
    hostPath = dir;
    return kOk;
  }
  return ResolveInDirectory(dir, name, hostPath);
}

int MatchOtherCase(const std::string& hostDir, const std::string& name, std::string& hostPath, bool trustListing) {
  if (trustListing) {
    // A name the listing lacks is missing; one it has is looked at, and if that fails the
    // directory is read again below.
    const IndexCache& cache = Cache();
    std::string indexed = hostDir.empty() ? "." : hostDir;
    auto listing = cache.listings.find(indexed);
    if (listing != cache.listings.end()) {
      std::string folded = platform::AsciiUpperCase(name);
      size_t count = listing->second.Count(folded);
      if (count == 0) return FromErrno(ENOENT, false);
      // Held in one spelling: found without the index where that spelling is a usual one.
      if (count == 1 && listing->second.FindOtherSpelling(hostDir, name, folded, hostPath)) {
        return kOk;
      }
    }
    auto known = cache.indexes.find(indexed);
    if (known != cache.indexes.end() &&
        MatchInIndex(&known->second, hostDir, name, hostPath, nullptr)) {
      return kOk;
    }
  }
  bool dirFound = false;
  if (MatchIndexed(hostDir, name, hostPath, nullptr, &dirFound)) return kOk;
  return FromErrno(dirFound ? EntryErrno(hostDir, name) : ENOTDIR, false);
}

int ResolveInDirectory(const std::string& hostDir, const std::string& name, std::string& hostPath) {
  if (!MatchEntry(hostDir, name, hostPath, nullptr)) return FromErrno(EntryErrno(hostDir, name), false);
  return kOk;
}

int ResolveForCreate(const std::string& dosPath, std::string& hostPath) {
  std::string dir, name;
  int error = ResolveDirectory(dosPath, dir, name);
  if (error) return error;
  if (name.empty()) return FromErrno(EISDIR, true);
  if (!MatchEntry(dir, name, hostPath, nullptr)) hostPath = Join(dir, name);
  return kOk;
}

const std::vector<std::string>& DirectoryNames(const std::string& hostDir) {
  static const std::vector<std::string> none;
  // A wildcard search reads every name anyway, so it never trusts a stale index.
  const DirIndex* index = IndexOf(hostDir.empty() ? "." : hostDir, false);
  return index ? index->names : none;
}

namespace {
std::unordered_map<std::string, uint64_t>& NameChanges() {
  static std::unordered_map<std::string, uint64_t> changes;
  return changes;
}
}  // namespace

void DirectoryChanged(const std::string& hostDir) {
  Cache().Forget(hostDir.empty() ? "." : hostDir, true);
  ++NameChanges()[hostDir];
}

uint64_t NamesGeneration(const std::string& hostDir) { return NameChanges()[hostDir]; }

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir == ".") return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string ParentOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

}  // namespace dos::host
