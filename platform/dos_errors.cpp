#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"

namespace dos {
namespace {
int lastHostErrno = 0;
// The layer's own words, when the refusal is this layer's and not the host's.
std::string refusal;
FaultHook faultHook = nullptr;
void* faultContext = nullptr;
}  // namespace

const char* LastHostErrorText() {
  if (!refusal.empty()) return refusal.c_str();
  return lastHostErrno ? std::strerror(lastHostErrno) : "no host error";
}

void SetFaultHook(FaultHook hook, void* context) {
  faultHook = hook;
  faultContext = context;
}

namespace host {

int FromErrno(int hostErrno, bool writing) {
  lastHostErrno = hostErrno;
  refusal.clear();
  switch (hostErrno) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return kPathNotFound;
    case EMFILE: case ENFILE: return kTooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EEXIST: case ETXTBSY: case EBUSY:
      return kAccessDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return kWriteError;
    case EXDEV: return kNotSameDevice;
    default: return writing ? kWriteError : kReadError;
  }
}

int Refuse(int dosError, const std::string& reason) {
  lastHostErrno = 0;
  refusal = reason;
  return dosError;
}

bool FaultHookSet() {
  return faultHook != nullptr;
}

int InjectedFault(const char* op) {
  // Every file operation passes here: the screen must not lag behind a long one.
  platform::ConsoleCatchUp(std::strcmp(op, "sync") == 0);
  if (!faultHook) return kOk;
  int error = faultHook(op, faultContext);
  if (error) FromErrno(EIO, false);
  return error;
}

}  // namespace host
}  // namespace dos
