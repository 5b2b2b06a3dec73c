#include "twincull/filelist/file_facts.h"

#include <string>

#include "common/dates.h"
#include "common/files.h"

namespace {

// A name with wildcards, or one that reads as a drive ("X:"), which a search does not take as
// a file name.
bool IsSearchPattern(const ShortString& name) {
  return name.find_first_of("*?") != std::string::npos || (name.size() == 2 && name[1] == ':');
}

// Such a name keeps the answers of the path tests: FileExists and TotalSize search for it
// (a wildcard takes every file it matches), the rest looks for the name as it is spelled.
FileFacts LookAtPattern(const ShortString& path) {
  FileFacts facts;
  facts.exists = FileExists(path);
  facts.size = TotalSize(path);
  dos::DirEntry entry;
  if (dos::GetEntry(path, entry) == dos::kOk) {
    if (facts.exists) facts.date = entry.date;
    facts.readOnly = (entry.attr & dos::kAttrReadOnly) != 0;
    facts.id = entry.id;
    facts.device = entry.device;
  }
  return facts;
}

}  // namespace

FileFacts FactsOf(const dos::DirEntry& entry) {
  FileFacts facts;
  facts.exists = entry.attr != dos::kAttrDirectory;
  if (facts.exists) {
    facts.size = static_cast<int64_t>(entry.size);
    facts.date = entry.date;
  }
  facts.readOnly = (entry.attr & dos::kAttrReadOnly) != 0;
  facts.id = entry.id;
  facts.device = entry.device;
  return facts;
}

FileFacts LookAtFile(dos::Directory& directory, const ShortString& name, bool notSpelled) {
  if (IsSearchPattern(name)) return LookAtPattern(directory.DosPath() + name);
  dos::DirEntry entry;
  int error = notSpelled ? directory.EntryNotSpelled(name, entry) : directory.Entry(name, entry);
  if (error != dos::kOk) return FileFacts();
  return FactsOf(entry);
}

ShortString DateText(const FileFacts& facts) {
  return facts.date ? DosDateText(*facts.date) : "00-00-0000";
}

void AppendReportedFacts(const FileFacts& facts, ShortString& out) {
  out += '(';
  out += std::to_string(facts.size);
  out += ',';
  out += DateText(facts);
  out += ')';
}
