// An exclusive lock on a file that one process at a time holds, with that process's id written
// in the file for whoever finds it taken.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

class ExclusiveLock {
 public:
  ExclusiveLock() = default;
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  // Gives the lock up as Release does.
  ~ExclusiveLock();

  // Locks the file `path` (made where missing) and writes this process's id into it.
  // kSharingViolation while another process holds it: `holder` is then that process's id, 0
  // when it has not written it yet. The lock ends with the process, however it ends; the file
  // goes with it when the process ends through ExitProgram.
  int Take(const std::string& path, uint64_t& holder);
  // Erases the file, then gives the lock up.
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string hostPath_;
};

}  // namespace dos
