/*
 * Reads the area list into AreaLine values: ReadAreaLines passes each line to ParseAreaLine and
 * keeps only the AREA lines. ListPath decides where each area's description list is.
 */
#include "twincull/filelist/area_line.h"

#include "common/strings.h"
#include "common/text_file.h"

ShortString AreaLine::ListPath() const {
  return alternateList.empty() ? AddTrailingBackslash(directory) + kDefaultDescriptionList
                               : alternateList;
}

std::optional<AreaLine> ParseAreaLine(const ShortString& line) {
  // The line is upper-cased before the test, so "area" also matches, and the stored words come out
  // in upper case.
  ShortString upper = UpperCase(line);
  if (FirstWord(upper) != "AREA") return std::nullopt;
  return AreaLine{WordN(upper, 2), WordN(upper, 3)};
}

std::vector<AreaLine> ReadAreaLines(const ShortString& areaListFile) {
  std::vector<AreaLine> areas;
  TextReader reader(areaListFile);
  ShortString line;
  while (reader.ReadLine(line)) {
    if (std::optional<AreaLine> area = ParseAreaLine(line)) areas.push_back(*area);
  }
  reader.Close();
  return areas;
}
