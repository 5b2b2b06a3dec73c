// Inside the platform layer only: DOS paths to host paths, and host errors to DOS errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos::host {

// Resolves every component of an existing DOS path (exact spelling first, then
// without regard to case). Errors: 2, 3, 15.
int ResolveExisting(const std::string& dosPath, std::string& hostPath);
// The host path of a DOS path spelled exactly as given, without looking at the disk.
int ExactHostPath(const std::string& dosPath, std::string& hostPath);
// Resolves the directory of a path and keeps the last name as given unless an
// entry matching it without regard to case exists. Errors: 3, 15.
int ResolveForCreate(const std::string& dosPath, std::string& hostPath);
// Resolves the directory of a path and hands back its last component untouched.
int ResolveDirectory(const std::string& dosPath, std::string& hostDir, std::string& lastName);
// Resolves a DOS path whose every component must be an existing directory. Errors: 3, 15.
int ResolveDirectoryPath(const std::string& dosPath, std::string& hostDir);
// The entry of a resolved host directory that `name` means. Errors: 2.
int ResolveInDirectory(const std::string& hostDir, const std::string& name, std::string& hostPath);
// As ResolveInDirectory, when the exact spelling is already known to be missing; 3 when the
// directory does not exist as spelled. `trustListing` answers from the directory's listing as
// last read, without looking whether the directory has changed since, for a name it lacks.
int MatchOtherCase(const std::string& hostDir, const std::string& name, std::string& hostPath,
                   bool trustListing = false);
// Names in a host directory in byte order (without . and ..), from the index.
const std::vector<std::string>& DirectoryNames(const std::string& hostDir);
// Our own change to a directory: its index is rebuilt on next use.
void DirectoryChanged(const std::string& hostDir);
// Counts the changes of names (created, deleted, renamed) made in a directory through this layer.
uint64_t NamesGeneration(const std::string& hostDir);
// A name in a host directory ("." and "" being the working directory).
std::string Join(const std::string& dir, const std::string& name);
std::string ParentOf(const std::string& hostPath);

// Records errno for LastHostErrorText and answers the DOS number for it.
int FromErrno(int hostErrno, bool writing);
// A refusal of this layer's own: `reason` is what LastHostErrorText says; answers `dosError`.
int Refuse(int dosError, const std::string& reason);
// Asks the fault hook (and lets the screen catch up); non-zero means the operation must fail
// with that error.
int InjectedFault(const char* op);
// Whether the tests' fault hook is set.
bool FaultHookSet();

}  // namespace dos::host
