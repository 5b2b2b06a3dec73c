#include "platform/internal/lookup.h"

#include <cerrno>
#include <unordered_map>

#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"

namespace dos::host {
namespace {

int scopeDepth = 0;

struct Remembered {
  int error = kOk;
  int hostErrno = 0;
  std::string hostPath;
  struct stat st {};
  std::string hostDir;
  uint64_t generation = 0;
};

std::unordered_map<std::string, Remembered>& Memory() {
  static std::unordered_map<std::string, Remembered> memory;
  return memory;
}

// Bumped for a directory whenever something in it changes through this layer.
std::unordered_map<std::string, uint64_t>& Generations() {
  static std::unordered_map<std::string, uint64_t> generations;
  return generations;
}

int Resolve(const std::string& dosPath, Remembered& found) {
  // Spelled exactly as on disk, the whole path costs one stat.
  int error = ExactHostPath(dosPath, found.hostPath);
  if (error) return error;
  if (stat(found.hostPath.c_str(), &found.st) == 0) return kOk;
  std::string exact = found.hostPath;
  std::string exactDir = ParentOf(exact);
  // Most often the directory is spelled as on disk and only the name differs in case.
  error = MatchOtherCase(exactDir, exact.substr(exact.find_last_of('/') + 1), found.hostPath);
  if (error == kFileNotFound) {
    found.hostPath = exact;
    return error;
  }
  if (error) {
    std::string dir, name;
    error = ResolveDirectory(dosPath, dir, name);
    if (error) return error;
    if (name.empty()) {
      found.hostPath = dir;
    } else if ((error = ResolveInDirectory(dir, name, found.hostPath))) {
      // Remembered under the directory as it is spelled on disk, where changes are counted.
      found.hostPath = Join(dir, name);
      return error;
    }
  }
  if (stat(found.hostPath.c_str(), &found.st) != 0) return FromErrno(errno, false);
  return kOk;
}

}  // namespace

int LookUpOnDisk(const std::string& dosPath, std::string& hostPath, struct stat& st) {
  Remembered found;
  int error = Resolve(dosPath, found);
  hostPath = found.hostPath;
  st = found.st;
  return error;
}

int LookUp(const std::string& dosPath, std::string& hostPath, struct stat& st) {
  if (scopeDepth == 0) return LookUpOnDisk(dosPath, hostPath, st);
  Remembered found;
  auto& memory = Memory();
  auto known = memory.find(dosPath);
  if (known != memory.end() && Generations()[known->second.hostDir] == known->second.generation) {
    const Remembered& old = known->second;
    hostPath = old.hostPath;
    st = old.st;
    if (old.error) FromErrno(old.hostErrno, false);
    return old.error;
  }
  found.error = Resolve(dosPath, found);
  found.hostErrno = errno;
  hostPath = found.hostPath;
  st = found.st;
  if (found.error && found.error != kFileNotFound) return found.error;
  found.hostDir = ParentOf(found.hostPath);
  found.generation = Generations()[found.hostDir];
  int error = found.error;
  memory[dosPath] = std::move(found);
  return error;
}

void EnterScope() { ++scopeDepth; }

void LeaveScope() {
  if (--scopeDepth == 0) Memory().clear();
}

void ForgetLookupsIn(const std::string& hostDir) { ++Generations()[hostDir]; }

void FileChanged(const std::string& hostPath) { ForgetLookupsIn(ParentOf(hostPath)); }

}  // namespace dos::host

namespace dos {

LookupScope::LookupScope() { host::EnterScope(); }

LookupScope::~LookupScope() { host::LeaveScope(); }

}  // namespace dos
