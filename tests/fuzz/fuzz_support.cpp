/*
 * Gives fuzz targets a scratch directory of their own that is removed at exit, whole-file binary
 * writes and reads, a way to turn a program stop into a returned exit code, and a failure report
 * that prints the input and aborts. ExitCodeOf registers ThrowStop as an exit handler, so a stop
 * inside the body unwinds as a Stopped exception back to ExitCodeOf's catch. handlerArmed is
 * shared between the two and tells whether the handler is registered right now.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/process.h"

namespace fuzz {
namespace {

// Carries the exit code through the unwinding, from the handler to ExitCodeOf's catch.
struct Stopped {
  int code;
};

bool handlerArmed = false;

// Runs inside the program's exit path; throwing keeps that path from finishing and carries the
// code platform::ExitingCode reports.
void ThrowStop() { throw Stopped{platform::ExitingCode()}; }

}  // namespace

void EnterScratchDirectory() {
  // Static, so every call after the first moves into the same directory.
  static std::string directory;
  if (directory.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "twincull-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence pattern.data(); without a directory no target
    // can run.
    if (!mkdtemp(pattern.data())) std::abort();
    directory = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(directory, ignored);
    });
  }
  std::filesystem::current_path(directory);
}

void WriteFile(const std::string& name, std::string_view bytes) {
  // trunc, so writing fewer bytes than before leaves nothing of the old file behind.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<int> ExitCodeOf(const std::function<void()>& body) {
  // ExitProgram runs and drops every handler, so ours is armed again after each stop.
  if (!handlerArmed) {
    platform::AddExitHandler(ThrowStop);
    handlerArmed = true;
  }
  try {
    body();
    return std::nullopt;
  } catch (const Stopped& stopped) {
    handlerArmed = false;
    return stopped.code;
  }
}

bool IsDosError(int code) {
  for (int error : {2, 3, 4, 5, 15, 100, 101}) {
    if (code == error) return true;
  }
  return false;
}

void Fail(const std::string& what, std::string_view input) {
  std::fprintf(stderr, "Invariant broken: %.*s\nInput (%zu bytes):", static_cast<int>(what.size()),
               what.data(), input.size());
  // Every input byte is printed as hex, so an input with unprintable bytes can still be rebuilt
  // from the report.
  for (unsigned char c : input) std::fprintf(stderr, " %02X", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace fuzz
