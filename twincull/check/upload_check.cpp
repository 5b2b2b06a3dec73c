#include "twincull/check/upload_check.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "common/strings.h"
#include "common/text_file.h"
#include "platform/dos_errors.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/board_own_files.h"
#include "twincull/filelist/listed_names.h"
#include "twincull/scan/pair_tests.h"

namespace {

// A listed name that pairs with an upload's: which upload, and where it is listed.
struct Candidate {
  size_t upload;
  ShortString name;
  size_t area;
  // The order of the sorted file list (name, then area), for each upload in turn.
  bool operator<(const Candidate& other) const {
    return std::tie(upload, name, area) < std::tie(other.upload, other.name, other.area);
  }
};

// Reads the area's list, keeping the names that pair with an upload's; false when it cannot be
// opened.
bool ReadCandidates(const std::deque<Upload>& uploads, const AreaLine& area, size_t index,
                    dos::Directory& directory, std::vector<Candidate>& candidates,
                    CheckFindings& findings) {
  TextReader list;
  int error = area.alternateList.empty() ? list.Open(directory, kDefaultDescriptionList)
                                         : list.Open(area.alternateList);
  if (error) {
    findings.unreadable.push_back({area.ListPath(), error, dos::LastHostErrorText()});
    return false;
  }
  ListedNames names(list);
  ShortString name;
  while (names.Next(name)) {
    for (size_t upload = 0; upload < uploads.size(); ++upload) {
      if (NamesPair(uploads[upload].Line().name, name)) candidates.push_back({upload, name, index});
    }
  }
  list.Close();
  return true;
}

std::string DupeLine(const Upload& upload, const FileListLine& copy) {
  std::string line = upload.Given();
  AppendReportedFacts(upload.Line().Facts(), line);
  line += " dupe of ";
  line += copy.Path();
  AppendReportedFacts(copy.Facts(), line);
  return line;
}

}  // namespace

CheckFindings FindUploadDupes(const std::deque<Upload>& uploads,
                              const std::vector<AreaLine>& areas) {
  CheckFindings findings;
  // One per area, found at its list's opening, so that each candidate costs one stat.
  std::deque<dos::Directory> directories;
  std::vector<Candidate> candidates;
  for (size_t index = 0; index < areas.size(); ++index) {
    dos::Directory& directory =
        directories.emplace_back(AddTrailingBackslash(areas[index].directory));
    if (ReadCandidates(uploads, areas[index], index, directory, candidates, findings))
      ++findings.listsRead;
  }
  std::sort(candidates.begin(), candidates.end());
  BoardOwnFiles ownFiles(areas);
  // A copy listed twice (in one list, or by two areas of one folder) is told once.
  std::set<std::pair<size_t, ShortString>> told;
  for (const Candidate& candidate : candidates) {
    int area = static_cast<int>(candidate.area);
    FileListLine copy =
        LineInDirectory(directories[candidate.area], candidate.name, AreaCodeOf(area), area);
    if (told.count({candidate.upload, copy.Path()}) || ownFiles.Holds(copy)) continue;
    const Upload& upload = uploads[candidate.upload];
    if (!IsDupePair(upload.Line(), copy)) continue;
    told.insert({candidate.upload, copy.Path()});
    findings.dupes.push_back(DupeLine(upload, copy));
  }
  return findings;
}
