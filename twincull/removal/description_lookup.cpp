/*
 * Fills the shared DescriptionLines for one file from its area's description list: first from
 * entries whose name field matches exactly, and only if none did, matching without regard to case.
 * Each matched entry gives its text after the name field, then its continuation lines, until nine
 * lines are filled.
 */
#include "twincull/removal/description_lookup.h"

#include "common/files.h"
#include "common/strings.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/removal/continuation.h"
#include "twincull/removal/list_rewrite.h"

std::array<ShortString, 9> DescriptionLines;

namespace {

constexpr size_t kDescriptionWidth = 78;

ShortString TrimSpaces(const ShortString& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == ShortString::npos) return {};
  // A text of only spaces gives empty; "  ab " gives "ab".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Fills the lines from every entry whose name field is `key` (compared after `fold`);
// answers whether any entry matched.
template <typename Fold>
bool FillFromEntries(const DescriptionList& list, const ShortString& key, Fold fold) {
  size_t next = 0;
  bool matched = false;
  for (size_t i = 0; i < list.lines.size(); ++i) {
    if (fold(NameField(list.lines[i].text)) != key) continue;
    matched = true;
    const std::string& entry = list.lines[i].text;
    // The entry's own line gives its text after the name field; an entry no longer than the field
    // gives an empty line.
    DescriptionLines[next++] =
        entry.size() > kNameField ? entry.substr(kNameField, kDescriptionWidth) : "";
    for (++i; next < DescriptionLines.size() && i < list.lines.size(); ++i) {
      ShortString line = Short(list.lines[i].text);
      if (!IsContinuationLine(line)) break;
      DescriptionLines[next++] = TrimSpaces(line).substr(0, kDescriptionWidth);
    }
    // Once all nine lines are filled, later entries are not read.
    if (next == DescriptionLines.size()) break;
  }
  return matched;
}

}  // namespace

void LookupDescription(const FileListLine& file) {
  DescriptionLines.fill({});
  ShortString listPath = SelectArea(file.area, file.Dir());
  // A list gone since the file list was built has nothing to show.
  if (!FileExists(listPath)) return;
  DescriptionList list = ReadDescriptionFile(listPath);
  ShortString key = NameField(file.name);
  if (FillFromEntries(list, key, [](const ShortString& field) { return field; })) return;
  // The second pass upper-cases each name field and the key, so a name that differs only in case
  // still matches.
  FillFromEntries(list, UpperCase(key), UpperCase);
}
