// Every description list of a file's folder: each area whose directory is the file's own (however
// its AREA line names it) may list the file in a list of its own.
#pragma once

#include <functional>
#include <vector>

#include "twincull/filelist/file_list_line.h"
#include "twincull/removal/list_rewrite.h"

// The rewrites of the lists of one folder: the file's own area's first, then every other list
// that has an entry for the file.
class FolderRewrite {
 public:
  // The own list's rewrite (for its note and the lines it takes out).
  const ListRewrite& Own() const { return lists_.front(); }
  // A list that could not be made ready: its note says why; nothing may be touched.
  const ListRewrite* Failed() const;
  // Puts each new list in place; the note of the first that failed, else the own list's note.
  OutcomeNote PutInPlace();
  // No new list has taken its place (none was ready, or each failed).
  bool NothingPut() const { return put_ == 0; }
  // The new lists that could not take their place wait beside their lists for the next start,
  // which puts them in place once their file has gone (or has its new name).
  void LeaveWaiting();

 private:
  friend FolderRewrite RewriteFolderLists(const FileListLine&,
                                          const std::function<ListRewrite(const FileListLine&)>&);
  std::vector<ListRewrite> lists_;
  size_t put_ = 0;
};

// Makes `rewrite` (KillDesc, RenameInDesc) ready for the file's own list and for every other list
// of its folder, each list once; another list that is missing or does not list the file is left.
FolderRewrite RewriteFolderLists(const FileListLine& file,
                                 const std::function<ListRewrite(const FileListLine&)>& rewrite);
