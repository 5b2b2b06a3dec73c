// Files read whole by a worker: found on the program's own thread, which alone may look paths up
// or ask the fault hook, then read with nothing but the worker's own buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dos {

// A regular file found on disk, for a worker to read.
struct FoundFile {
  std::string hostPath;
  uint64_t size = 0;
};

// On the program's thread: the file a DOS path names, looked up as File::Open looks it up, when
// it is a regular file; false for anything else (missing, a directory, a pipe, a device).
bool FindRegularFile(const std::string& dosPath, FoundFile& file);
// On any thread, allocating nothing: reads the whole file into the `room` bytes at `buffer` and
// answers true with `got` bytes; false when it is no longer a regular file, a read fails or the
// file fills the room (the caller then reads it the usual way and hears why).
bool ReadWholeFile(const FoundFile& file, char* buffer, size_t room, size_t& got);
// On the program's thread, where a read of a file read whole would have been made: the fault
// hook's answer, as File::Read asks for it (0: the read goes ahead).
int ReadMadeAhead();

}  // namespace dos
