#include "twincull/removal/folder_lists.h"

#include <algorithm>

#include "platform/dos_fs.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/areas.h"

namespace {

// One list reached from two areas (the same FILES.BBS, or one alternate list) changes once.
bool SameList(const ShortString& a, const ShortString& b) {
  return a == b || dos::SameFile(a, b);
}

}  // namespace

const ListRewrite* FolderRewrite::Failed() const {
  auto failed = std::find_if(lists_.begin(), lists_.end(),
                             [](const ListRewrite& list) { return list.Failed(); });
  return failed == lists_.end() ? nullptr : &*failed;
}

OutcomeNote FolderRewrite::PutInPlace() {
  OutcomeNote first;
  for (ListRewrite& list : lists_) {
    bool ready = list.Ready();
    OutcomeNote note = list.PutInPlace();
    if (note.kind == OutcomeNote::Kind::kFailure) {
      if (first.kind != OutcomeNote::Kind::kFailure) first = note;
    } else if (ready) {
      ++put_;
    }
  }
  return first.kind == OutcomeNote::Kind::kFailure ? first : Own().note;
}

void FolderRewrite::LeaveWaiting() {
  for (ListRewrite& list : lists_) list.LeaveWaiting();
}

FolderRewrite RewriteFolderLists(const FileListLine& file,
                                 const std::function<ListRewrite(const FileListLine&)>& rewrite) {
  FolderRewrite folder;
  std::vector<ShortString> changed;
  for (int area : AreasSharingDirectory(file.area)) {
    FileListLine line =
        area == file.area ? file : ParseListLine(file.name + " " + AreaCodeOf(area));
    ShortString listPath = SelectArea(area, line.Dir());
    if (std::any_of(changed.begin(), changed.end(),
                    [&](const ShortString& path) { return SameList(path, listPath); })) {
      continue;
    }
    changed.push_back(listPath);
    ListRewrite list = rewrite(line);
    bool failed = list.Failed();
    if (area == file.area || failed || list.note.kind == OutcomeNote::Kind::kNone) {
      folder.lists_.push_back(std::move(list));
    }
    // A list that cannot be made ready keeps the file where it is: nothing more is prepared.
    if (failed) break;
  }
  // A file-list line of an area beyond the tables still has its own list's answer.
  if (folder.lists_.empty()) folder.lists_.push_back(rewrite(file));
  return folder;
}
