/*
 * Carries out DOS file operations on the host file system and answers with DOS error numbers.
 * Paths are resolved through host::LookUp and its relatives, and stat results become DirEntry
 * values through NamedEntry and FillEntry, which add read-only marks from the owner's write bit
 * and a per-device cache of read-only mounts. Most operations first pass host::InjectedFault, and
 * those that add, remove or rename a name report the directory through host::DirectoryChanged.
 * File wraps one descriptor: opening again closes the old one, and it remembers its directory's
 * names generation so that NamesUnchanged can tell whether that directory changed since the open.
 */
#include "platform/dos_fs.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

#include "platform/console.h"
#include "platform/dos_date.h"
#include "platform/dos_wildcard.h"
#include "platform/internal/host_entry.h"
#include "platform/internal/host_path.h"
#include "platform/internal/lookup.h"
#include "platform/internal/no_replace_move.h"
#include "platform/internal/write_fully.h"

namespace dos {
namespace {

// Holds one read-only flag per device, filled once from statvfs; as a function-local static it
// exists before its first use from any file.
std::map<dev_t, bool>& ReadOnlyByDevice() {
  static std::map<dev_t, bool> readOnlyByDevice;
  return readOnlyByDevice;
}

// Entries are also filled on workers (SpelledFile).
std::mutex& ReadOnlyByDeviceLock() {
  static std::mutex lock;
  return lock;
}

// The first path seen on a device decides for the whole device until ForgetReadOnlyMounts runs; a
// statvfs that fails is cached as writable.
bool MountedReadOnly(dev_t device, const std::string& hostPath) {
  std::lock_guard<std::mutex> held(ReadOnlyByDeviceLock());
  auto& readOnlyByDevice = ReadOnlyByDevice();
  auto found = readOnlyByDevice.find(device);
  if (found != readOnlyByDevice.end()) return found->second;
  struct statvfs vfs {};
  bool readOnly = statvfs(hostPath.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
  readOnlyByDevice[device] = readOnly;
  return readOnly;
}

void PackStamp(time_t seconds, uint16_t& date, uint16_t& time) {
  struct tm local {};
  localtime_r(&seconds, &local);
  int year = local.tm_year + 1900;
  // Before 1980 the whole stamp becomes 1980-01-01 00:00:00; after 2107 only the year is clamped,
  // so a file from 2150 keeps its own month, day and time under 2107.
  if (year < 1980) {
    date = PackDate(1980, 1, 1);  // DOS cannot store earlier years
    time = PackTime(0, 0, 0);
    return;
  }
  date = PackDate(std::min(year, 2107), local.tm_mon + 1, local.tm_mday);
  time = PackTime(local.tm_hour, local.tm_min, local.tm_sec);
}

void FillEntry(const struct stat& st, const std::string& hostPath, DirEntry& entry) {
  if (S_ISDIR(st.st_mode)) {
    entry.attr = kAttrDirectory;
  } else {
    entry.attr = kAttrArchive;
    // Directories get no read-only mark, and statvfs is asked only when the owner write bit is
    // set.
    if (!(st.st_mode & S_IWUSR) || MountedReadOnly(st.st_dev, hostPath)) entry.attr |= kAttrReadOnly;
  }
  entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  PackStamp(st.st_mtim.tv_sec, entry.date, entry.time);
  entry.id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  // Anything other than a regular file, a directory or a FIFO, such as a character device or a
  // socket, counts as a device.
  entry.device = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISFIFO(st.st_mode);
}

}  // namespace

void host::NamedEntry(const struct stat& st, const std::string& hostPath, DirEntry& entry) {
  size_t slash = hostPath.find_last_of('/');
  // The name is the host's last component, so it carries the spelling on disk, not the spelling
  // asked for.
  entry.name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  FillEntry(st, hostPath, entry);
}

namespace {

int StatEntry(const std::string& hostPath, DirEntry& entry) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) return host::FromErrno(errno, false);
  host::NamedEntry(st, hostPath, entry);
  return kOk;
}

// An existing path's entry, as the lookup memory knows it.
int LookedUpEntry(const std::string& path, DirEntry& entry) {
  std::string hostPath;
  struct stat st {};
  int error = host::LookUp(path, hostPath, st);
  if (!error) host::NamedEntry(st, hostPath, entry);
  return error;
}

bool HasWildcards(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c == '*' || c == '?'; });
}

// The last component of a DOS path (after its last "\\" or "/").
std::string LastComponent(const std::string& path) {
  auto separator = std::find_if(path.rbegin(), path.rend(), IsPathSeparator);
  return std::string(separator.base(), path.end());
}

// DOS find returns plain and read-only files always; other kinds only when asked for.
bool WantedByMask(uint8_t attr, uint8_t mask) {
  // Only the hidden, system, volume and directory bits must be covered by the mask; with the
  // entries FillEntry makes, a directory is returned only when attrMask includes kAttrDirectory,
  // and files always are.
  uint8_t special = attr & (kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory);
  return (special & ~mask) == 0;
}

int ResolveFile(const std::string& path, std::string& hostPath, DirEntry& entry, struct stat& st) {
  int error = host::LookUp(path, hostPath, st);
  if (!error) host::NamedEntry(st, hostPath, entry);
  return error;
}

int ResolveFile(const std::string& path, std::string& hostPath, DirEntry& entry) {
  struct stat st {};
  return ResolveFile(path, hostPath, entry, st);
}

// Refuses what DOS refuses: writing to, deleting or renaming a read-only file or a directory.
int RefuseProtected(const DirEntry& entry) {
  // Both answers come out as kAccessDenied, with the directory test run first.
  if (entry.attr & kAttrDirectory) return host::FromErrno(EISDIR, true);
  if (entry.attr & kAttrReadOnly) return host::FromErrno(EACCES, true);
  return kOk;
}

}  // namespace

int FindSearch::First(const std::string& path, uint8_t attrMask, DirEntry& entry) {
  // The state is reset before any early return, so Next after a failed or single-name First
  // answers kNoMoreFiles.
  names_.clear();
  next_ = 0;
  mask_ = attrMask;
  // With no separator the whole path is its last component: "C:" stays "C:" and is refused below.
  std::string lastName = LastComponent(path);
  // A search needs a name to look for: a bare drive or a trailing separator finds nothing.
  if (lastName.empty() || (lastName.size() == 2 && lastName[1] == ':')) return host::FromErrno(ENOENT, false);
  if (!HasWildcards(lastName)) {
    int error = LookedUpEntry(path, entry);
    if (error) return error;
    return WantedByMask(entry.attr, mask_) ? kOk : host::FromErrno(ENOENT, false);
  }
  std::string name;
  int error = host::ResolveDirectory(path, hostDir_, name);
  if (error) return error;
  // Matching names are taken from the listing now, while stat and the mask are applied later, one
  // name at a time, by Next.
  for (const std::string& candidate : host::DirectoryNames(hostDir_)) {
    if (WildcardMatch(name, candidate)) names_.push_back(candidate);
  }
  error = Next(entry);
  // No match at all is reported as file not found, as a First for a single missing name would be.
  return error == kNoMoreFiles ? host::FromErrno(ENOENT, false) : error;
}

int FindSearch::Next(DirEntry& entry) {
  while (next_ < names_.size()) {
    const std::string& name = names_[next_++];
    // A name that has vanished or cannot be stat'ed since the listing was read is skipped, not
    // reported.
    if (StatEntry(host::Join(hostDir_, name), entry) == kOk && WantedByMask(entry.attr, mask_)) return kOk;
  }
  return kNoMoreFiles;
}

int GetAttributes(const std::string& path, uint8_t& attr) {
  DirEntry entry;
  int error = GetEntry(path, entry);
  // attr is zeroed on failure, so a caller never sees a stale value.
  attr = error ? 0 : entry.attr;
  return error;
}

int GetEntry(const std::string& path, DirEntry& entry) {
  if (int fault = host::InjectedFault("stat")) return fault;
  return LookedUpEntry(path, entry);
}

int Delete(const std::string& path) {
  if (int fault = host::InjectedFault("delete")) return fault;
  std::string hostPath;
  DirEntry entry;
  int error = ResolveFile(path, hostPath, entry);
  if (!error) error = RefuseProtected(entry);
  if (error) return error;
  if (unlink(hostPath.c_str()) != 0) return host::FromErrno(errno, true);
  // The parent directory is reported changed, as every call here that removes or adds a name does.
  host::DirectoryChanged(host::ParentOf(hostPath));
  return kOk;
}

int Rename(const std::string& from, const std::string& to) {
  if (int fault = host::InjectedFault("rename")) return fault;
  std::string fromHost, toHost;
  DirEntry entry;
  int error = ResolveFile(from, fromHost, entry);
  if (!error) error = RefuseProtected(entry);
  if (!error) error = host::ResolveForCreate(to, toHost);
  if (error) return error;
  // MoveWithoutReplacing already answers with a DOS error, so it is returned as is; both
  // directories are reported changed only after it succeeds.
  if (int failure = host::MoveWithoutReplacing(fromHost, toHost)) return failure;
  host::DirectoryChanged(host::ParentOf(fromHost));
  host::DirectoryChanged(host::ParentOf(toHost));
  return kOk;
}

int CheckWritableDirectory(const std::string& path) {
  if (int fault = host::InjectedFault("create")) return fault;
  std::string hostDir;
  if (int error = host::ResolveDirectoryPath(path, hostDir)) return error;
  // A file without a name cannot be left behind; not every file system makes one.
  int fd = ::open(hostDir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    std::string probe = host::Join(hostDir, "$PROBE-XXXXXX");
    fd = mkostemp(probe.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(probe.c_str());
  }
  if (fd < 0) {
    int error = host::FromErrno(errno, true);
    // The folder itself is gone (a drive's folder is not looked for beforehand).
    return error == kFileNotFound ? kPathNotFound : error;
  }
  ::close(fd);
  return kOk;
}

void ForgetReadOnlyMounts() {
  std::lock_guard<std::mutex> held(ReadOnlyByDeviceLock());
  ReadOnlyByDevice().clear();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::string hostA, hostB;
  struct stat stA {}, stB {};
  // A path that fails to look up makes the answer false rather than an error.
  if (host::LookUp(a, hostA, stA) || host::LookUp(b, hostB, stB)) return false;
  return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

File::~File() {
  // Close errors here go unheard; a writer that must hear them calls Close first.
  if (fd_ >= 0) ::close(fd_);
}

int File::Open(const std::string& path, Mode mode) {
  // Lets go of the last file as the destructor does: a writer closes first to hear of the close.
  if (fd_ >= 0) (void)Close();
  if (int fault = host::InjectedFault("open")) return fault;
  std::string hostPath;
  // Creating over an existing file truncates it, so a protected one is refused first; a missing
  // one needs only its directory resolved.
  if (mode == Mode::kCreate) {
    int error = host::ResolveForCreate(path, hostPath);
    if (error) return error;
    struct stat st {};
    if (stat(hostPath.c_str(), &st) == 0) {
      DirEntry entry;
      FillEntry(st, hostPath, entry);
      if ((error = RefuseProtected(entry))) return error;
    }
  } else {
    DirEntry entry;
    struct stat st {};
    int error = ResolveFile(path, hostPath, entry, st);
    if (error) return error;
    if (entry.attr & kAttrDirectory) return host::FromErrno(EISDIR, false);
    if (mode != Mode::kRead && (error = RefuseProtected(entry))) return error;
    // A device would read forever or block: only files, and pipes that carry a text, are read.
    if (mode == Mode::kRead && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
      return host::Refuse(kAccessDenied, "not a regular file");
    }
  }
  return OpenHost(hostPath, mode);
}

int File::CreateScratch(const std::string& name) {
  // name is a host path used as given, without DOS lookup.
  if (fd_ >= 0) (void)Close();
  if (int fault = host::InjectedFault("open")) return fault;
  struct stat st {};
  if (stat(name.c_str(), &st) == 0) {
    DirEntry entry;
    FillEntry(st, name, entry);
    if (int error = RefuseProtected(entry)) return error;
  }
  return OpenHost(name, Mode::kCreate);
}

int File::RefuseUnreadable() {
  struct stat st {};
  int error = kOk;
  if (fstat(fd_, &st) != 0) {
    error = host::FromErrno(errno, false);
  } else if (S_ISDIR(st.st_mode)) {
    error = host::FromErrno(EISDIR, false);
  } else if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    error = host::Refuse(kAccessDenied, "not a regular file");
  }
  // On failure the descriptor is closed, so the File is left not open.
  if (error) {
    ::close(fd_);
    fd_ = -1;
  }
  return error;
}

int File::OpenHost(const std::string& hostPath, Mode mode) {
  // A read never blocks at the open: a FIFO without a writer cannot hang the program.
  constexpr int kFlags[] = {O_RDONLY | O_NONBLOCK, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR, O_RDWR | O_APPEND};
  fd_ = ::open(hostPath.c_str(), kFlags[static_cast<int>(mode)] | O_CLOEXEC, 0666);
  if (fd_ < 0) return host::FromErrno(errno, mode != Mode::kRead);
  hostDir_ = host::ParentOf(hostPath);
  // The creation is reported before the generation is read, so the file's own new name does not
  // make NamesUnchanged false.
  if (mode == Mode::kCreate) host::DirectoryChanged(hostDir_);
  namesGeneration_ = host::NamesGeneration(hostDir_);
  return kOk;
}

int File::Read(void* buffer, size_t count, size_t& got) {
  got = 0;
  if (int fault = host::InjectedFault("read")) return fault;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) {
      // A return of 0 is end of file, answered as kOk with got 0.
      got = static_cast<size_t>(n);
      return kOk;
    }
    // Opened without blocking: a FIFO with a writer is waited for as a blocking read would.
    if (errno == EAGAIN) {
      // The wait may be long: the screen shows everything up to it first.
      platform::ConsoleCatchUp(true);
      pollfd ready{fd_, POLLIN, 0};
      poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      return host::FromErrno(errno, false);
    }
  }
}

int File::Write(const void* data, size_t count) {
  if (int fault = host::InjectedFault("write")) return fault;
  int failure = platform::WriteFully(fd_, data, count);
  // A nonzero result from WriteFully is taken as an errno.
  return failure ? host::FromErrno(failure, true) : kOk;
}

int File::Seek(uint64_t position) {
  if (int fault = host::InjectedFault("seek")) return fault;
  if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return host::FromErrno(errno, false);
  return kOk;
}

int File::Size(uint64_t& size) {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return host::FromErrno(errno, false);
  size = static_cast<uint64_t>(st.st_size);
  return kOk;
}

int File::Truncate(uint64_t size) {
  if (int fault = host::InjectedFault("truncate")) return fault;
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) return host::FromErrno(errno, true);
  return kOk;
}

int File::Sync() {
  if (int fault = host::InjectedFault("sync")) return fault;
  if (fsync(fd_) != 0) return host::FromErrno(errno, true);
  return kOk;
}

bool File::NamesUnchanged() const {
  return fd_ >= 0 && host::NamesGeneration(hostDir_) == namesGeneration_;
}

int File::Close() {
  if (fd_ < 0) return kOk;
  int fd = fd_;
  // fd_ is cleared before anything can fail, so a second Close returns kOk and the destructor does
  // not close the descriptor again.
  fd_ = -1;
  int fault = host::InjectedFault("close");
  // The descriptor is closed even when a fault is injected, and the injected fault takes
  // precedence over the close's own error.
  if (::close(fd) != 0 && !fault) return host::FromErrno(errno, true);
  return fault;
}

}  // namespace dos
