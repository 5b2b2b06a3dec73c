// New names for renamed duplicates: one suffix character that no listed file has.
#pragma once

#include "common/short_string.h"

// The suffix characters, tried in this order.
inline constexpr char RenameSuffixChars[] = "!1234567890-+_~^ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Yes when some line of the file list names exactly `name`.
bool NameInFileList(const ShortString& name);
// The name with one suffix character at the end of its base (or in place of an 8th
// character) that the file list does not hold; empty when every suffix is taken.
ShortString MakeUniqueName(const ShortString& name);
