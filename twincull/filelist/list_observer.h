// Following the file list as it is built, for a screen to show.
#pragma once

#include "common/short_string.h"
#include "twincull/run/file_outcome.h"

// Told of each step while the areas are read into the file list; the stages say nothing
// themselves.
class FileListObserver {
 public:
  virtual ~FileListObserver() = default;
  // The area's description list is about to be read; `directory` as its AREA line gives it.
  virtual void AreaStarted(const ShortString& directory) = 0;
  // One more file is in the file list.
  virtual void FileListed() = 0;
  // The area is done: `note` is kNone when its list was read, else why it could not be.
  virtual void AreaRead(const OutcomeNote& note) = 0;
};
