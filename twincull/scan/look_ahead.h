// The sorted file list read ahead of the scan. Its lines are taken apart in batches, and what the
// scan will ask the disk of them is fetched on the workers meanwhile: the facts of each file whose
// name pairs with a neighbour's and, under COMPAREFILES, whether two such neighbours hold the same
// bytes. The answers are handed over in the list's order; what could not be fetched is asked when
// the scan gets there, as it always was.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/short_string.h"
#include "common/text_file.h"
#include "platform/found_file.h"
#include "platform/workers.h"
#include "twincull/filelist/file_list_line.h"

class ListLookAhead {
 public:
  // Without `fetch` the list is read a line at a time and nothing is looked at ahead.
  ListLookAhead(TextReader& list, bool fetch);
  ~ListLookAhead();
  ListLookAhead(const ListLookAhead&) = delete;
  ListLookAhead& operator=(const ListLookAhead&) = delete;

  // The next line, taken apart into `line` (an empty line past the end: false), and whether its
  // file holds the same bytes as the previous line's, when that was fetched. A line whose name
  // pairs with neither neighbour's, where the names pair only as equals, pairs with no line the
  // scan could meet it with: it is `alone`, and `line` is left as it was.
  bool Next(FileListLine& line, std::optional<bool>& sameBytesAsPrevious, bool& alone);
  // No further line can be read.
  bool AtEnd();

 private:
  struct Rules;
  struct Batch;
  // Lets go of the batches whose every line was handed over.
  void DropTaken();
  void Fill();
  void ReadBatch();
  void Hand(Batch& batch);

  TextReader& list_;
  bool fetch_;
  std::deque<std::unique_ptr<Batch>> batches_;
  // The lines of the next batch, read so that the last line of a batch knows its follower.
  std::string ahead_;
  bool hasAhead_ = false;
  // The last line of the batch before, for the pair that spans two batches.
  ShortString lastText_;
  // Batches all taken, for the next batch's job to let go of.
  std::vector<std::unique_ptr<Batch>> spent_;
  // Where each area's folder is, and its DOS path, for the jobs.
  std::vector<dos::FoundFolder> folders_;
  std::vector<ShortString> folderPaths_;
  // Last, so that it is ended (its jobs done) before the batches the jobs work on go.
  std::optional<platform::Workers> workers_;
};
