/*
 * Each TempDir makes a fresh uniquely named directory under the system temp folder and moves the
 * process into it. On destruction it moves back to where it was and deletes the whole tree. Write,
 * Read and Exists resolve paths below that directory, not below the current one. SetFileDate sets
 * a file's access and modification times.
 */
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <fstream>
#include <sstream>

#include "common/files.h"

TempDir::TempDir() {
  // Files a test before this one kept open for appending belong to its own directory.
  CloseAppends();
  std::string pattern = (std::filesystem::temp_directory_path() / "twincull-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so the pattern must be a writable buffer.
  path_ = mkdtemp(pattern.data());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  CloseAppends();
  // The process leaves the directory before removing it, so it never sits in a deleted directory.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // Read-only files and folders made by a test must not stop the clean-up.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream flushes and closes at the end of this statement, so a Read right after
  // sees the bytes.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::stringstream content;
  // A file that cannot be opened gives no characters, so Read returns an empty string.
  content << in.rdbuf();
  return content.str();
}

bool TempDir::Exists(const std::string& relative) const {
  return std::filesystem::exists(path_ / relative);
}

void SetFileDate(const std::filesystem::path& file, int year, int month, int day) {
  struct tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // Noon keeps the stamp on the given day even when daylight saving moves the clock by an hour.
  local.tm_hour = 12;
  // A value of -1 lets mktime decide whether daylight saving applies on that day.
  local.tm_isdst = -1;
  time_t seconds = mktime(&local);
  timespec times[2] = {{seconds, 0}, {seconds, 0}};
  // The first entry is the access time and the second the modification time. A relative path
  // resolves against the current directory, which is the scratch directory.
  utimensat(AT_FDCWD, file.c_str(), times, 0);
}
