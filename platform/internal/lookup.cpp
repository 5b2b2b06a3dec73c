#include "platform/internal/lookup.h"

#include <cerrno>

#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"

namespace dos::host {

int LookUp(const std::string& dosPath, std::string& hostPath, struct stat& st) {
  // Spelled exactly as on disk, the whole path costs one stat.
  int error = ExactHostPath(dosPath, hostPath);
  if (error) return error;
  if (stat(hostPath.c_str(), &st) == 0) return kOk;
  std::string exact = hostPath;
  std::string exactDir = ParentOf(exact);
  // Most often the directory is spelled as on disk and only the name differs in case.
  error = MatchOtherCase(exactDir, exact.substr(exact.find_last_of('/') + 1), hostPath);
  if (error == kFileNotFound) {
    hostPath = exact;
    return error;
  }
  if (error) {
    std::string dir, name;
    error = ResolveDirectory(dosPath, dir, name);
    if (error) return error;
    if (name.empty()) {
      hostPath = dir;
    } else if ((error = ResolveInDirectory(dir, name, hostPath))) {
      return error;
    }
  }
  if (stat(hostPath.c_str(), &st) != 0) return FromErrno(errno, false);
  return kOk;
}

}  // namespace dos::host
