// The DOS file services (INT 21h) served from the host file system.
// Every call takes DOS paths and answers with a DOS error number (0 = success).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_errors.h"

namespace dos {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolume = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
// The search mask that finds every kind of entry.
inline constexpr uint8_t kAttrAnyEntry = 0x3F;

// "\\" and "/" both separate the components of a path.
inline bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// Which file on disk an entry is: two names of one file (links, one folder reached twice) agree.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

struct DirEntry {
  std::string name;  // spelling on disk
  uint8_t attr = 0;
  uint64_t size = 0;
  uint16_t date = 0;  // DOS date word
  uint16_t time = 0;  // DOS time word
  FileId id;
  bool device = false;  // a device or a socket: nothing File::Open reads
};

// Find first / find next (functions 4Eh, 4Fh).
class FindSearch {
 public:
  [[nodiscard]] int First(const std::string& path, uint8_t attrMask, DirEntry& entry);
  [[nodiscard]] int Next(DirEntry& entry);

 private:
  std::string hostDir_;
  std::vector<std::string> names_;
  size_t next_ = 0;
  uint8_t mask_ = 0;
};

[[nodiscard]] int GetAttributes(const std::string& path, uint8_t& attr);
[[nodiscard]] int GetEntry(const std::string& path, DirEntry& entry);  // one stat, no wildcards
[[nodiscard]] int Delete(const std::string& path);
[[nodiscard]] int Rename(const std::string& from, const std::string& to);
// Whether files can be made in the directory: 0, else 3 (missing, or not a directory), 15 (a
// drive without its directory) or 5 (no right to write there, a read-only mount). Leaves nothing
// behind.
[[nodiscard]] int CheckWritableDirectory(const std::string& path);
// True when both paths name one file on disk (same device and inode).
bool SameFile(const std::string& a, const std::string& b);
// Whether a file system is mounted read-only is asked once per device; this asks again (tests,
// after mounting).
void ForgetReadOnlyMounts();

// An open DOS file handle.
class File {
 public:
  // kCreate truncates; kWrite opens an existing file; kAppend too, and every write goes to its
  // end, wherever others have moved it.
  enum class Mode { kRead, kCreate, kWrite, kAppend };
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  [[nodiscard]] int Open(const std::string& path, Mode mode);
  // Creates (or empties) the program's own scratch file `name` in the working directory, as Open
  // with kCreate would, without looking for the name in another case: a scratch name is the
  // program's alone, and a large working directory is not read at each one made.
  [[nodiscard]] int CreateScratch(const std::string& name);
  [[nodiscard]] int Read(void* buffer, size_t count, size_t& got);
  // Writes all bytes, continuing short writes; a full disk is kWriteError.
  [[nodiscard]] int Write(const void* data, size_t count);
  [[nodiscard]] int Seek(uint64_t position);
  [[nodiscard]] int Size(uint64_t& size);
  [[nodiscard]] int Truncate(uint64_t size);
  // Flushes what was written to the disk.
  [[nodiscard]] int Sync();
  [[nodiscard]] int Close();
  bool IsOpen() const { return fd_ >= 0; }
  // No name in its directory was created, deleted or renamed through this layer since it was
  // opened, so the handle still stands for the name it was opened by (as far as this program
  // knows: changes made by others are not looked for).
  bool NamesUnchanged() const;

 private:
  friend class Directory;
  [[nodiscard]] int OpenHost(const std::string& hostPath, Mode mode);
  // Closes what was opened for reading unless it is a file or a pipe, as Open refuses it.
  [[nodiscard]] int RefuseUnreadable();
  int fd_ = -1;
  std::string hostDir_;
  uint64_t namesGeneration_ = 0;
};

// Test seam: every file operation asks the hook first; a non-zero answer fails the
// operation with that DOS error. `op` names the operation ("open", "write", ...).
using FaultHook = int (*)(const char* op, void* context);
void SetFaultHook(FaultHook hook, void* context);

}  // namespace dos
