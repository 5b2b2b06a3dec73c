#include "platform/dos_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string_view>

#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_entry.h"
#include "platform/internal/host_path.h"
#include "platform/internal/no_replace_move.h"
#include "platform/internal/write_fully.h"
#include "platform/process.h"
#include "platform/workers.h"

namespace dos {
namespace {

constexpr size_t kCopyBlock = 65536;
constexpr char kCopyPrefix[] = "$$TWINCULL-";
// mkostemp's six characters after the prefix.
constexpr size_t kCopyNameLength = sizeof kCopyPrefix - 1 + 6;

// Closes a descriptor on every path out; the close that matters is checked by hand.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The copies made and not yet put in place or discarded.
std::set<std::string>& PendingCopies() {
  static std::set<std::string> copies;
  return copies;
}

// A program ended by a fatal error leaves no copy behind.
void RemovePendingCopies() {
  for (const std::string& copy : PendingCopies()) ::unlink(copy.c_str());
  PendingCopies().clear();
}

int CopyBytes(int in, int out) {
  static char block[kCopyBlock];
  for (;;) {
    if (int fault = host::InjectedFault("read")) return fault;
    ssize_t got = ::read(in, block, sizeof block);
    if (got < 0) {
      if (errno == EINTR) continue;
      return host::FromErrno(errno, false);
    }
    if (got == 0) return kOk;
    if (int fault = host::InjectedFault("write")) return fault;
    if (int failure = platform::WriteFully(out, block, static_cast<size_t>(got))) {
      return host::FromErrno(failure, true);
    }
  }
}

// Gives the new file the permission bits and owner of `model`.
int TakeModel(int out, const struct stat& model) {
  if (int fault = host::InjectedFault("chmod")) return fault;
  if (fchmod(out, model.st_mode & 07777) != 0) return host::FromErrno(errno, true);
  // Only root may give a file away; anyone else keeps it as their own.
  static const bool root = geteuid() == 0;
  if (root) (void)!fchown(out, model.st_uid, model.st_gid);
  return kOk;
}

int Flush(int out) {
  if (int fault = host::InjectedFault("sync")) return fault;
  if (fsync(out) != 0) return host::FromErrno(errno, true);
  return kOk;
}

// Writes the new file whole and durably, with the permission bits and owner of `model`.
int FillNewFile(int out, int in, const struct stat& source, const struct stat& model) {
  if (int error = TakeModel(out, model)) return error;
  if (int error = CopyBytes(in, out)) return error;
  struct stat written {};
  if (fstat(out, &written) != 0) return host::FromErrno(errno, true);
  // The source may not shrink or grow under us unnoticed: the copy must be all of it.
  if (written.st_size != source.st_size) return host::FromErrno(EIO, true);
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  futimens(out, times);
  return Flush(out);
}

// Writes `bytes` as the whole new file, durably, with the permission bits and owner of `model`.
int WriteNewFile(int out, std::string_view bytes, const struct stat& model) {
  if (int error = TakeModel(out, model)) return error;
  if (int fault = host::InjectedFault("write")) return fault;
  if (int failure = platform::WriteFully(out, bytes.data(), bytes.size())) {
    return host::FromErrno(failure, true);
  }
  return Flush(out);
}

// The permission bits a file created by this program gets.
mode_t CreatedFileMode() {
  mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

void SyncDirectory(const std::string& hostDir) {
  if (host::InjectedFault("sync")) return;
  Descriptor dir{::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // The rename has happened; a directory that cannot be flushed changes nothing of it.
  if (dir.fd >= 0) (void)fsync(dir.fd);
}

// The file a replacement takes the place of (for a list, the one a symbolic link names);
// `replacing` is false only when nothing stands there.
int LookAtTarget(Replacement::Kind kind, std::string& targetHost, struct stat& target,
                 bool& replacing) {
  if (int fault = host::InjectedFault("stat")) return fault;
  if (kind == Replacement::Kind::kList) {
    replacing = lstat(targetHost.c_str(), &target) == 0;
    if (!replacing && errno != ENOENT) return host::FromErrno(errno, false);
    // A name that is no link is the file itself: its lstat is its stat.
    if (!replacing || !S_ISLNK(target.st_mode)) return kOk;
    char* real = realpath(targetHost.c_str(), nullptr);
    if (!real) return host::FromErrno(errno, false);
    targetHost = real;
    free(real);
  }
  replacing = stat(targetHost.c_str(), &target) == 0;
  // Only a name that is not there means there is nothing to replace.
  if (!replacing && errno != ENOENT) return host::FromErrno(errno, false);
  return kOk;
}

// What is never replaced: a directory, a read-only file, and for a list one of several hard
// links. The target's own stat answers, as the DOS attributes of the name would.
int RefuseToReplace(Replacement::Kind kind, const std::string& targetHost,
                    const struct stat& target) {
  DirEntry entry;
  host::NamedEntry(target, targetHost, entry);
  if (entry.attr & kAttrDirectory) return host::FromErrno(EISDIR, true);
  if (entry.attr & kAttrReadOnly) return host::FromErrno(EACCES, true);
  if (kind == Replacement::Kind::kList && target.st_nlink > 1) {
    return host::Refuse(kAccessDenied,
                        "the list has other hard links, which a new list would split off");
  }
  return kOk;
}

}  // namespace

Replacement::Replacement(Replacement&& other) noexcept {
  *this = std::move(other);
}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    Discard();
    kind_ = other.kind_;
    copyHost_ = std::move(other.copyHost_);
    targetHost_ = std::move(other.targetHost_);
    nameDir_ = std::move(other.nameDir_);
    other.copyHost_.clear();
  }
  return *this;
}

Replacement::~Replacement() {
  Discard();
}

int Replacement::Prepare(Kind kind, const std::string& destination, const std::string& source) {
  Discard();
  if (int fault = host::InjectedFault("open")) return fault;
  std::string sourceHost;
  if (int error = host::ResolveExisting(source, sourceHost)) return error;
  Descriptor in{::open(sourceHost.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) return host::FromErrno(errno, false);
  struct stat sourceStat {};
  if (fstat(in.fd, &sourceStat) != 0) return host::FromErrno(errno, false);
  if (!S_ISREG(sourceStat.st_mode)) return host::Refuse(kAccessDenied, "not a regular file");
  fcntl(in.fd, F_SETFL, fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);
  return Create(kind, destination, &sourceStat, [&](int out, const struct stat& model) {
    return FillNewFile(out, in.fd, sourceStat, model);
  });
}

int Replacement::PrepareText(Kind kind, const std::string& destination, std::string_view bytes) {
  Discard();
  if (int fault = host::InjectedFault("open")) return fault;
  return Create(kind, destination, nullptr,
                [&](int out, const struct stat& model) { return WriteNewFile(out, bytes, model); });
}

int Replacement::Create(Kind kind, const std::string& destination, const struct stat* source,
                        const std::function<int(int, const struct stat&)>& fill) {
  std::string destinationHost;
  if (int error = host::ResolveForCreate(destination, destinationHost)) return error;
  std::string targetHost = destinationHost;
  struct stat target {};
  bool replacing = false;
  if (int error = LookAtTarget(kind, targetHost, target, replacing)) return error;
  if (replacing && kind == Kind::kNewFile) return host::FromErrno(EEXIST, true);
  if (replacing) {
    if (int error = RefuseToReplace(kind, targetHost, target)) return error;
    if (source && target.st_dev == source->st_dev && target.st_ino == source->st_ino) {
      return host::FromErrno(EACCES, true);
    }
  }
  struct stat model {};
  if (replacing && kind == Kind::kList) {
    model = target;
  } else if (source) {
    model = *source;
  } else {
    // Without a source to copy, the new file is the program's own, as a created file would be.
    model.st_mode = CreatedFileMode();
    model.st_uid = geteuid();
    model.st_gid = getegid();
  }

  std::string hostDir = host::ParentOf(targetHost);
  std::string copyHost = host::Join(hostDir, std::string(kCopyPrefix) + "XXXXXX");
  if (int fault = host::InjectedFault("create")) return fault;
  Descriptor out{mkostemp(copyHost.data(), O_CLOEXEC)};
  if (out.fd < 0) return host::FromErrno(errno, true);
  host::DirectoryChanged(hostDir);
  int error = fill(out.fd, model);
  if (!error) error = host::InjectedFault("close");
  if (!error) {
    int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0) error = host::FromErrno(errno, true);
  }
  if (error) {
    ::unlink(copyHost.c_str());
    host::DirectoryChanged(hostDir);
    return error;
  }
  static bool removedAtExit = (platform::AddExitHandler(RemovePendingCopies), true);
  (void)removedAtExit;
  PendingCopies().insert(copyHost);
  kind_ = kind;
  copyHost_ = std::move(copyHost);
  targetHost_ = std::move(targetHost);
  nameDir_ = host::ParentOf(destinationHost);
  return kOk;
}

int Replacement::Commit() {
  int error = host::InjectedFault("rename");
  if (!error && kind_ == Kind::kNewFile) {
    error = host::MoveWithoutReplacing(copyHost_, targetHost_);
  } else if (!error && ::rename(copyHost_.c_str(), targetHost_.c_str()) != 0) {
    error = host::FromErrno(errno, true);
  }
  if (error) return error;
  std::string hostDir = host::ParentOf(targetHost_);
  PendingCopies().erase(copyHost_);
  copyHost_.clear();
  SyncDirectory(hostDir);
  host::DirectoryChanged(hostDir);
  host::DirectoryChanged(nameDir_);
  return kOk;
}

void Replacement::Discard() {
  if (!Ready()) return;
  ::unlink(copyHost_.c_str());
  host::DirectoryChanged(host::ParentOf(copyHost_));
  PendingCopies().erase(copyHost_);
  copyHost_.clear();
}

void Replacement::Leave() {
  PendingCopies().erase(copyHost_);
  copyHost_.clear();
}

int ReplaceWithCopy(const std::string& destination, const std::string& source) {
  Replacement replacement;
  int error = replacement.Prepare(Replacement::Kind::kKeepSource, destination, source);
  return error ? error : replacement.Commit();
}

namespace {

// Where the copies left for one destination lie, resolved on the calling thread.
struct CopyFolder {
  bool found = false;
  bool throughLink = false;
  std::string hostDir;
  std::string dosDir;  // the destination's own DOS folder, which names copies found beside it
};

CopyFolder FolderOfCopies(Replacement::Kind kind, const std::string& destination) {
  CopyFolder folder;
  std::string targetHost;
  if (host::ResolveForCreate(destination, targetHost) != kOk) return folder;
  struct stat name {};
  folder.throughLink = kind == Replacement::Kind::kList && lstat(targetHost.c_str(), &name) == 0 &&
                       S_ISLNK(name.st_mode);
  if (folder.throughLink) {
    char* real = realpath(targetHost.c_str(), nullptr);
    if (!real) return folder;
    targetHost = real;
    free(real);
  }
  folder.found = true;
  folder.hostDir = host::ParentOf(targetHost);
  // Found beside a list as it is named, a copy keeps the list's own DOS folder in its path.
  size_t separator = destination.find_last_of("\\/");
  if (separator == std::string::npos && destination.size() >= 2 && destination[1] == ':')
    separator = 1;
  folder.dosDir = separator == std::string::npos ? "" : destination.substr(0, separator + 1);
  return folder;
}

// The copies' names in a folder, in byte order: one plain read that touches nothing shared,
// so that it may run on a worker.
std::vector<std::string> CopyNamesIn(const std::string& hostDir) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(hostDir.empty() ? "." : hostDir.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      std::string_view name = entry->d_name;
      if (name.size() == kCopyNameLength && name.starts_with(kCopyPrefix)) names.emplace_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> CopyPaths(const CopyFolder& folder,
                                   const std::vector<std::string>& names) {
  std::vector<std::string> copies;
  for (const std::string& name : names) {
    copies.push_back(folder.throughLink ? host::Join(folder.hostDir, name) : folder.dosDir + name);
  }
  return copies;
}

}  // namespace

std::vector<std::string> LeftCopies(Replacement::Kind kind, const std::string& destination) {
  CopyFolder folder = FolderOfCopies(kind, destination);
  return folder.found ? CopyPaths(folder, CopyNamesIn(folder.hostDir)) : std::vector<std::string>{};
}

std::vector<std::vector<std::string>> LeftCopiesOfEach(
    Replacement::Kind kind, const std::vector<std::string>& destinations) {
  // Paths are resolved here, where the lookup's memory lives; only the plain folder reads go to
  // the workers, each folder once, a bounded number ahead.
  std::vector<CopyFolder> folders;
  std::vector<size_t> readOf;  // for each destination, its folder's read (npos: none)
  std::map<std::string, size_t> readOfFolder;
  std::vector<std::string> foldersToRead;
  for (const std::string& destination : destinations) {
    folders.push_back(FolderOfCopies(kind, destination));
    const CopyFolder& folder = folders.back();
    if (!folder.found) {
      readOf.push_back(std::string::npos);
      continue;
    }
    auto [known, added] = readOfFolder.emplace(folder.hostDir, foldersToRead.size());
    if (added) foldersToRead.push_back(folder.hostDir);
    readOf.push_back(known->second);
  }
  std::vector<std::vector<std::string>> names(foldersToRead.size());
  {
    platform::Workers workers;
    for (size_t i = 0; i < foldersToRead.size(); ++i) {
      if (workers.Pending() >= 4 * workers.Count()) workers.AwaitOldest();
      workers.Add([&names, &foldersToRead, i] { names[i] = CopyNamesIn(foldersToRead[i]); });
    }
    while (workers.Pending() > 0) workers.AwaitOldest();
  }
  std::vector<std::vector<std::string>> copies;
  for (size_t i = 0; i < destinations.size(); ++i) {
    copies.push_back(readOf[i] == std::string::npos ? std::vector<std::string>{}
                                                    : CopyPaths(folders[i], names[readOf[i]]));
  }
  return copies;
}

}  // namespace dos
