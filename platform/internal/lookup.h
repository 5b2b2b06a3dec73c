// Inside the platform layer only: an existing DOS path, resolved and stat'ed; inside a
// LookupScope answered from memory while nothing in its directory has changed.
#pragma once

#include <sys/stat.h>

#include <string>

namespace dos::host {

// As LookUp, always from the disk: for operations that change what they find.
int LookUpOnDisk(const std::string& dosPath, std::string& hostPath, struct stat& st);
// Errors: 2, 3, 15.
int LookUp(const std::string& dosPath, std::string& hostPath, struct stat& st);
// Our own change to a file's content or time stamp.
void FileChanged(const std::string& hostPath);
void EnterScope();
void LeaveScope();
// Forgets what was looked up in a directory (called by DirectoryChanged and FileChanged).
void ForgetLookupsIn(const std::string& hostDir);

}  // namespace dos::host
