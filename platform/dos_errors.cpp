#include <cerrno>
#include <cstring>

#include "platform/console_backend.h"
#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"

namespace dos {
namespace {
int lastHostErrno = 0;
FaultHook faultHook = nullptr;
void* faultContext = nullptr;
}  // namespace

const char* LastHostErrorText() { return lastHostErrno ? std::strerror(lastHostErrno) : "no host error"; }

void SetFaultHook(FaultHook hook, void* context) {
  faultHook = hook;
  faultContext = context;
}

namespace host {

int FromErrno(int hostErrno, bool writing) {
  lastHostErrno = hostErrno;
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

int InjectedFault(const char* op) {
  // Every file operation passes here: the screen must not lag behind a long one.
  platform::ConsoleCatchUp(std::strcmp(op, "sync") == 0);
  if (!faultHook) return kOk;
  int error = faultHook(op, faultContext);
  if (error) lastHostErrno = EIO;
  return error;
}

}  // namespace host
}  // namespace dos
