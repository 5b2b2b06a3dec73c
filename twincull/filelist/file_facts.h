// What the disk says of one listed file: everything the pair tests, the automatic choice and
// the report ask of it, read with one stat in its area's directory.
#pragma once

#include <cstdint>
#include <optional>

#include "common/short_string.h"
#include "platform/dos_directory.h"
#include "platform/dos_fs.h"

struct FileFacts {
  bool exists = false;            // a file, not a directory, is there (FileExists)
  int64_t size = 0;               // 0 when it does not exist (TotalSize)
  std::optional<uint16_t> date;   // its DOS date word, when it exists (FileDateText)
  bool readOnly = false;          // (IsReadOnly)
  std::optional<dos::FileId> id;  // which file on disk the name reaches, when it reaches one
  bool device = false;            // it is a device, whose bytes are not read
};

// What a found entry says of its file.
FileFacts FactsOf(const dos::DirEntry& entry);
// Looks at the file `name` of a directory found on disk (an area's, found once per run): one stat.
// `notSpelled`: a look just found no file spelled so, and only another spelling is looked for.
FileFacts LookAtFile(dos::Directory& directory, const ShortString& name, bool notSpelled = false);
// "MM-DD-YYYY", or "00-00-0000" when the file does not exist.
ShortString DateText(const FileFacts& facts);
// Appends "(SIZE,MM-DD-YYYY)": a copy's facts as the report shows them after its path.
void AppendReportedFacts(const FileFacts& facts, ShortString& out);
