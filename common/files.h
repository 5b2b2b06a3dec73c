// File tests and actions shared by both programs.
#pragma once

#include <string>

#include "common/short_string.h"

bool FileExists(const ShortString& path);
// False also when the attributes cannot be read: the action that follows meets the failure.
bool IsReadOnly(const ShortString& path);
// Deletes the file when it exists; a failed delete is ignored.
void EraseFile(const ShortString& path);
// Appends one line with CR LF, overwriting an end-of-text mark in the last 128 bytes. The file
// stays open for the next line; each line is written to it at once.
void AppendLine(const ShortString& fileName, const ShortString& line);
// As AppendLine, lines already ended, in one write.
void AppendText(const ShortString& fileName, const std::string& text);
// Closes the files AppendLine keeps open; a close that fails is fatal.
void CloseAppends();
