#include "twincull/filelist/lists_ahead.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/found_file.h"

namespace {

// A list larger than this is read in place, 64 KiB at a time, as ever.
constexpr size_t kLargestAhead = 512 * 1024;
// The window: list bytes looked up and not yet taken (their names need as much again), and areas.
constexpr size_t kBytesAhead = 512 * 1024;
constexpr size_t kAreasPerWorker = 4;

}  // namespace

struct ListsAhead::Slot {
  dos::SpelledFile file;
  uint64_t size = 0;
  bool handedOn = false;
  // Room for the list's bytes, left unwritten until they are read.
  std::unique_ptr<char[]> bytes;
  ListedAhead listed;
};

ListsAhead::ListsAhead(const std::vector<AreaLine>& areas) : areas_(areas) {}

ListsAhead::~ListsAhead() = default;

void ListsAhead::Fill() {
  while (looked_ < areas_.size() && bytesAhead_ < kBytesAhead &&
         ahead_.size() < kAreasPerWorker * workers_.Count()) {
    auto slot = std::make_unique<Slot>();
    // Looked up here: the platform's path caches serve the program's thread only.
    if (dos::FindRegularFile(areas_[looked_++].ListPath(), slot->file, slot->size) &&
        slot->size <= kLargestAhead) {
      slot->handedOn = true;
      bytesAhead_ += slot->size;
      // One byte more than its size: a list that grew since is read in place.
      slot->bytes.reset(new char[slot->size + 1]);
      slot->listed = ListedAhead(slot->size);
      workers_.Add([slot = slot.get()] {
        size_t got = 0;
        if (slot->file.ReadWhole(slot->bytes.get(), slot->size + 1, got)) {
          slot->listed.TakeApart(std::string_view(slot->bytes.get(), got));
        }
      });
    }
    ahead_.push_back(std::move(slot));
  }
}

ListedAhead* ListsAhead::Next() {
  // One worker is no thread: the lists are read in place, as they always were.
  if (workers_.Count() == 1) return nullptr;
  Fill();
  if (ahead_.empty()) return nullptr;
  current_ = std::move(ahead_.front());
  ahead_.pop_front();
  if (!current_->handedOn) return nullptr;
  workers_.AwaitOldest();
  bytesAhead_ -= current_->size;
  current_->bytes.reset();
  return current_->listed.Complete() ? &current_->listed : nullptr;
}
