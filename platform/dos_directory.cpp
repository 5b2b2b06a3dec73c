#include "platform/dos_directory.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/internal/host_entry.h"
#include "platform/internal/host_path.h"

namespace dos {
namespace {

// A name that is more than one component is looked up as a path of its own.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/") == std::string::npos;
}

}  // namespace

int Directory::Find() {
  found_ = listingRead_ = false;
  int error = host::ResolveDirectoryPath(dosPath_, hostPath_);
  found_ = error == kOk;
  return error;
}

int Directory::EntryOnce(const std::string& name, std::string& hostPath, DirEntry& entry,
                         bool spelledMissing) {
  if (!found_) {
    if (int error = Find()) return error;
    // What was known of a name was known in the directory's former place.
    spelledMissing = false;
  }
  hostPath = host::Join(hostPath_, name);
  struct stat st {};
  if (spelledMissing || stat(hostPath.c_str(), &st) != 0) {
    if (!spelledMissing && errno != ENOENT && errno != ENOTDIR) {
      return host::FromErrno(errno, false);
    }
    // The listing read at the first miss of the run answers for names it lacks.
    int error = host::MatchOtherCase(hostPath_, name, hostPath, listingRead_);
    listingRead_ = error != kPathNotFound;
    if (error) return error;
    if (stat(hostPath.c_str(), &st) != 0) return host::FromErrno(errno, false);
  }
  host::NamedEntry(st, hostPath, entry);
  return kOk;
}

int Directory::EntryFound(const std::string& name, std::string& hostPath, DirEntry& entry,
                          bool spelledMissing) {
  bool wasFound = found_;
  int error = EntryOnce(name, hostPath, entry, spelledMissing);
  if (error != kPathNotFound || !wasFound) return error;
  // Gone from where it was found: looked for again from its DOS path, once.
  found_ = false;
  return EntryOnce(name, hostPath, entry);
}

int Directory::Entry(const std::string& name, DirEntry& entry) {
  if (!IsPlainName(name)) return GetEntry(dosPath_ + name, entry);
  if (int fault = host::InjectedFault("stat")) return fault;
  std::string hostPath;
  return EntryFound(name, hostPath, entry);
}

int Directory::EntryNotSpelled(const std::string& name, DirEntry& entry) {
  if (!IsPlainName(name)) return GetEntry(dosPath_ + name, entry);
  if (int fault = host::InjectedFault("stat")) return fault;
  std::string hostPath;
  return EntryFound(name, hostPath, entry, true);
}

int Directory::Self(DirEntry& entry) {
  // A path of only a drive and separators names the root, which no directory lists.
  size_t last = dosPath_.find_last_not_of("\\/");
  if (last == std::string::npos || (last == 1 && dosPath_[1] == ':')) return host::FromErrno(ENOENT, false);
  if (!found_) {
    if (int error = Find()) return error;
  }
  struct stat st {};
  if (stat(hostPath_.c_str(), &st) != 0) return host::FromErrno(errno, false);
  host::NamedEntry(st, hostPath_, entry);
  return kOk;
}

int Directory::OpenRead(const std::string& name, File& file) {
  if (!IsPlainName(name)) return file.Open(dosPath_ + name, File::Mode::kRead);
  if (int error = OpenFound(name, file)) return error;
  return file.RefuseUnreadable();
}

int Directory::OpenFound(const std::string& name, File& file) {
  if (!IsPlainName(name)) return file.Open(dosPath_ + name, File::Mode::kRead);
  // As File::Open: a handle opened anew lets go of what it had.
  if (file.IsOpen()) (void)file.Close();
  if (int fault = host::InjectedFault("open")) return fault;
  // Spelled as on disk, the open is all it costs.
  if (found_ && file.OpenHost(host::Join(hostPath_, name), File::Mode::kRead) == kOk) return kOk;
  DirEntry entry;
  std::string hostPath;
  if (int error = EntryFound(name, hostPath, entry)) return error;
  if (entry.attr & kAttrDirectory) return host::FromErrno(EISDIR, false);
  return file.OpenHost(hostPath, File::Mode::kRead);
}

}  // namespace dos
