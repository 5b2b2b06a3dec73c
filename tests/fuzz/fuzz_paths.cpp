// The path resolver on a small tree with case twins and link loops: a path it resolves names
// an entry that exists, matches the path without regard to case, and is the exact spelling
// whenever that exists.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/strings.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void MakeTree() {
  namespace fs = std::filesystem;
  if (fs::exists("T")) return;
  for (const char* dir : {"T/Files", "T/FILES", "T/files/Sub", "T/FILES/SUB", "T/x.d"}) fs::create_directories(dir);
  for (const char* file : {"T/files/a.zip", "T/FILES/A.ZIP", "T/FILES/a.Zip", "T/Files/B.ZIP", "T/FILES/SUB/c",
                           "T/x.d/FILES.BBS", "T/NOEXT"}) {
    fuzz::WriteFile(file, "x");
  }
  fs::create_directory_symlink("loop", "T/loop");
  fs::create_directory_symlink("files", "T/link");
  fs::create_symlink("gone", "T/dangling");
}

// The names of a path as spelled, or folded to upper case.
std::vector<std::string> Components(std::string_view path, bool fold = true) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= path.size()) {
    size_t end = path.find_first_of("/\\", from);
    if (end == std::string_view::npos) end = path.size();
    std::string part(path.substr(from, end - from));
    if (!part.empty() && part != ".") parts.push_back(fold ? UpperCase(part) : part);
    from = end + 1;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path(reinterpret_cast<const char*>(data), size);
  // Relative paths inside the tree only; a NUL cannot be in a path.
  if (path.empty() || path.size() > 200 || path.find('\0') != std::string::npos ||
      path.find("..") != std::string::npos || path.find(':') != std::string::npos || path[0] == '/' ||
      path[0] == '\\') {
    return 0;
  }
  fuzz::EnterScratchDirectory();
  MakeTree();
  const std::string dosPath = "T\\" + path;

  std::string hostPath;
  int error = dos::host::ResolveExisting(dosPath, hostPath);
  if (error != 0 && error != dos::kFileNotFound && error != dos::kPathNotFound) {
    fuzz::Fail("a relative path resolves or is not found (" + std::to_string(error) + ")", path);
  }
  std::string again;
  if (dos::host::ResolveExisting(dosPath, again) != error || again != hostPath) {
    fuzz::Fail("resolving twice gives the same answer", path);
  }
  std::string exact = dosPath;
  for (char& c : exact) c = c == '\\' ? '/' : c;
  struct stat st{};
  bool exactExists = lstat(exact.c_str(), &st) == 0;
  if (error == 0) {
    struct stat found{};
    if (lstat(hostPath.c_str(), &found) != 0) fuzz::Fail("a resolved path exists", path);
    std::filesystem::path host(hostPath);
    std::string relative = host.is_absolute() ? host.lexically_relative(std::filesystem::current_path()).string() : hostPath;
    if (Components(relative) != Components(dosPath)) fuzz::Fail("a resolved path matches the name (" + hostPath + ")", path);
    if (exactExists && Components(relative, false) != Components(exact, false)) {
      fuzz::Fail("the exact spelling wins", path);
    }
  }
  uint8_t attributes = 0;
  bool listed = dos::GetAttributes(dosPath, attributes) == 0;
  if (listed && error != 0) fuzz::Fail("what has attributes resolves", path);
  return 0;
}
