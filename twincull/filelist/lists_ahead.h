// The description lists of the areas still to come, read and taken apart by workers a few areas
// ahead of the one whose list goes into the file list, in bounded memory.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/workers.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/listed_names.h"

class ListsAhead {
 public:
  explicit ListsAhead(const std::vector<AreaLine>& areas);
  ~ListsAhead();
  ListsAhead(const ListsAhead&) = delete;
  ListsAhead& operator=(const ListsAhead&) = delete;

  // The names of the next area's list as a worker took them apart, or null when it did not
  // (one worker only, a list not found as a regular file, too large, or unreadable): then the
  // list is read in place. Asked once per area, in order; valid until the next question.
  ListedAhead* Next();

 private:
  struct Slot;
  // Looks up the lists to come and hands them to the workers while the window has room.
  void Fill();

  const std::vector<AreaLine>& areas_;
  size_t looked_ = 0;  // areas whose list was looked up
  size_t bytesAhead_ = 0;
  std::deque<std::unique_ptr<Slot>> ahead_;
  std::unique_ptr<Slot> current_;
  // Last: it waits for its jobs before the slots they fill go.
  platform::Workers workers_;
};
