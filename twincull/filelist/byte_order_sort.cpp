#include "twincull/filelist/byte_order_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/fatal.h"
#include "common/files.h"
#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/stop_signals.h"
#include "platform/workers.h"

namespace {

// A part split this deep is sorted in memory whatever its size: its lines share 255 bytes, more
// than a line of the list holds.
constexpr size_t kDeepestSplit = 255;
constexpr size_t kReadBlock = 256 * 1024;
// What a scratch part gathers before it is appended to its file.
constexpr size_t kPartBuffer = 32 * 1024;
constexpr size_t kWriteBlock = 256 * 1024;
// The most of the list held in parts handed to the workers and not written yet: the workers sort
// faster than one thread deals, so a few parts keep them busy.
constexpr size_t kHeldBytes = 2 * 1024 * 1024;
// The bytes compared as one number before a line is looked at byte by byte.
constexpr size_t kKeyBytes = 8;
// A part dealt by sampled keys goes to at most this many ranges: as many parts as one byte would
// make, each gathered in memory while the part is dealt.
constexpr size_t kMostRanges = 256;
// Samples taken for each range: enough that the ranges come out near the size asked of them.
constexpr size_t kSamplesPerRange = 16;
// A sample is the line after the first line end within this many bytes of where it is taken.
constexpr size_t kSampleBlock = 512;

// Unique while it is on disk: the parts of one sort are numbered as they are made.
std::string PartName(uint32_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "$S%06X.TMP", static_cast<unsigned>(number));
  return name;
}

// A scratch part's name: "$S", six hex digits (four before the parts were numbered) and ".TMP".
bool IsPartName(std::string_view name) {
  if (!name.starts_with("$S") || !name.ends_with(".TMP")) return false;
  std::string_view number = name.substr(2, name.size() - 6);
  return (number.size() == 6 || number.size() == 4) &&
         number.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// Lines from `depth` on, the part's lines sharing what lies before.
struct Part {
  std::string name;
  size_t depth = 0;
  uint64_t size = 0;
  bool scratch = false;
  // Dealt by its byte at `depth`, which always makes progress: for a part that the keys sampled
  // from the part it came from did not make much smaller.
  bool byByte = false;
  // How many lines it holds, when counted as it was dealt.
  std::optional<size_t> lines{};
};

// One line of a part held in memory, with its bytes from the part's depth on as a number.
struct Line {
  uint64_t key;
  uint32_t start;
  uint32_t length;
};

uint64_t KeyAt(std::string_view line, size_t depth) {
  uint64_t key = 0;
  if (line.size() >= depth + kKeyBytes) {
    std::memcpy(&key, line.data() + depth, kKeyBytes);
    return std::endian::native == std::endian::little ? __builtin_bswap64(key) : key;
  }
  for (size_t i = 0; i < kKeyBytes; ++i) {
    size_t at = depth + i;
    key = key << 8 | (at < line.size() ? static_cast<unsigned char>(line[at]) : 0u);
  }
  return key;
}

// What goes to the sorted list next: the lines of a part a worker sorts, or one line again and
// again.
struct Piece {
  bool sortedByWorker = false;
  std::string text;
  // The lines of `text` in order, once sorted; none for a line again and again.
  std::vector<Line> lines;
  uint64_t times = 1;
};

// Puts the lines of `piece`, each ended by LF and sharing their first `depth` bytes, in order, in
// the room made for them.
void SortLines(Piece& piece, size_t depth) {
  std::string_view all(piece.text);
  std::vector<Line>& lines = piece.lines;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    std::string_view line = all.substr(start, end - start);
    lines.push_back(
        {KeyAt(line, depth), static_cast<uint32_t>(start), static_cast<uint32_t>(line.size())});
    start = end + 1;
  }
  size_t keyed = depth + kKeyBytes;
  std::sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
    if (a.key != b.key) return a.key < b.key;
    // Equal keys: a line that ends within them is the shorter one, or the same line.
    if (a.length < keyed || b.length < keyed) return a.length < b.length;
    return all.substr(a.start + keyed, a.length - keyed) <
           all.substr(b.start + keyed, b.length - keyed);
  });
}

class Sorter {
 public:
  Sorter(const std::string& to, size_t partBytes) : to_(to), partBytes_(partBytes) {
    Check(output_.Open(to, dos::File::Mode::kCreate), "create", to);
  }

  void Run(const std::string& from) {
    Part whole{from};
    dos::File list;
    Check(list.Open(from, dos::File::Mode::kRead), "open", from);
    Check(list.Size(whole.size), "read", from);
    Check(list.Close(), "close", from);
    std::vector<Part> waiting{whole};
    while (!waiting.empty()) {
      if (platform::StopSignalNoted()) {
        workers_.reset();
        platform::StopPoint();
      }
      Part part = std::move(waiting.back());
      waiting.pop_back();
      if (part.size <= partBytes_ || part.depth >= kDeepestSplit) {
        SortInMemory(part);
      } else {
        Split(part, waiting);
      }
    }
    while (!pieces_.empty()) WriteOldest();
    Flush();
    workers_.reset();
    Check(output_.Close(), "close", to_);
  }

 private:
  // A failure ends the program once no worker touches what it was given.
  void Check(int dosError, std::string_view operation, std::string_view path) {
    if (dosError == 0) return;
    workers_.reset();
    FatalIoError(dosError, operation, path);
  }

  // Reads the whole file `name` of about `size` bytes into `text`, a last line without LF given
  // one.
  void ReadAll(const std::string& name, uint64_t size, std::string& text) {
    dos::File file;
    Check(file.Open(name, dos::File::Mode::kRead), "open", name);
    // One byte over: a read that fills it shows a file that grew.
    text.resize(size + 1);
    size_t have = 0;
    for (size_t got = 1; got > 0; have += got) {
      if (have == text.size()) text.resize(text.size() * 2);
      Check(file.Read(text.data() + have, text.size() - have, got), "read", name);
    }
    text.resize(have);
    Check(file.Close(), "close", name);
    // The lines are found by 32-bit places: only a list of lines far longer than the program
    // writes could have a part of 4 GiB.
    Check(have > UINT32_MAX ? dos::kReadError : 0, "read", name);
    if (!text.empty() && text.back() != '\n') text += '\n';
  }

  void SortInMemory(const Part& part) {
    auto piece = std::make_unique<Piece>();
    piece->sortedByWorker = true;
    // The room of a piece written before: fresh memory for every part costs a fault per page.
    if (!spareTexts_.empty()) {
      piece->text = std::move(spareTexts_.back());
      spareTexts_.pop_back();
    }
    // Room for any part to come, so that the room is not made again for a larger one.
    piece->text.reserve(std::max<uint64_t>(part.size, partBytes_) + 1);
    ReadAll(part.name, part.size, piece->text);
    if (part.scratch) EraseFile(part.name);
    Piece* held = piece.get();
    heldBytes_ += held->text.size();
    // Room for the index made here: a worker that allocates keeps memory of its own.
    held->lines.reserve(part.lines ? *part.lines
                                   : static_cast<size_t>(std::count(held->text.begin(),
                                                                    held->text.end(), '\n')));
    pieces_.push_back(std::move(piece));
    workers_->Add([held, depth = part.depth] { SortLines(*held, depth); });
    while (workers_->Pending() >= workers_->Count() || heldBytes_ > kHeldBytes) WriteOldest();
  }

  // The lower bounds of about as many ranges of the part's keys (at its depth) as make each range
  // half a part in memory, the first range's left out, from samples taken at even steps through
  // the part; none when no sample was found.
  std::vector<uint64_t> SampleKeys(const Part& part) {
    uint64_t ranges = std::min<uint64_t>(kMostRanges, part.size * 2 / partBytes_ + 2);
    // A small part has few lines to choose from: at most one sample for every 16 bytes.
    uint64_t samples = std::min(ranges * kSamplesPerRange, part.size / 16 + 1);
    std::vector<uint64_t> sampled;
    dos::File file;
    Check(file.Open(part.name, dos::File::Mode::kRead), "open", part.name);
    std::string block(kSampleBlock, '\0');
    for (uint64_t i = 0; i < samples; ++i) {
      uint64_t at = part.size * i / samples;
      size_t got = 0;
      Check(file.Seek(at), "read", part.name);
      Check(file.Read(block.data(), block.size(), got), "read", part.name);
      std::string_view read(block.data(), got);
      size_t start = at == 0 ? 0 : read.find('\n');
      if (start == std::string_view::npos) continue;
      if (at > 0) ++start;
      size_t end = read.find('\n', start);
      if (end != std::string_view::npos) {
        sampled.push_back(KeyAt(read.substr(start, end - start), part.depth));
      }
    }
    Check(file.Close(), "close", part.name);
    std::sort(sampled.begin(), sampled.end());
    std::vector<uint64_t> keys;
    for (uint64_t range = 1; range < ranges && !sampled.empty(); ++range) {
      uint64_t key = sampled[range * sampled.size() / ranges];
      if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    return keys;
  }

  // Deals the lines of `part` to scratch parts in order: by ranges of sampled keys, so that one
  // pass makes parts of about the size that fits in memory; or by their byte at the part's depth,
  // where the lines that end there are all the same line, and come first.
  void Split(const Part& part, std::vector<Part>& waiting) {
    std::vector<uint64_t> keys = part.byByte ? std::vector<uint64_t>{} : SampleKeys(part);
    bool byByte = keys.empty();
    size_t count = byByte ? 256 : keys.size() + 1;
    auto partOf = [&](std::string_view line) -> size_t {
      if (byByte) return static_cast<unsigned char>(line[part.depth]);
      // How many bounds the key reaches, found without a branch the processor must guess.
      uint64_t key = KeyAt(line, part.depth);
      const uint64_t* first = keys.data();
      for (size_t left = keys.size(); left > 0;) {
        size_t half = left / 2;
        first += first[half] <= key ? left - half : 0;
        left = half;
      }
      return static_cast<size_t>(first - keys.data());
    };
    // Within a part dealt by byte the lines also share that byte.
    size_t sharedBefore = byByte ? part.depth + 1 : part.depth;
    std::vector<std::string> gathered(count);
    std::vector<uint64_t> sizes(count);
    std::vector<size_t> lines(count);
    std::vector<uint32_t> numbers(count);
    auto append = [&](size_t at) {
      bool first = sizes[at] == gathered[at].size();
      if (first) numbers[at] = partsMade_++;
      std::string name = PartName(numbers[at]);
      dos::File file;
      Check(first ? file.CreateScratch(name) : file.Open(name, dos::File::Mode::kAppend),
            first ? "create" : "open", name);
      Check(file.Write(gathered[at].data(), gathered[at].size()), "write", name);
      Check(file.Close(), "close", name);
      gathered[at].clear();
    };
    Piece ended;
    ended.times = 0;
    std::string carried;
    // Each scratch part's first line, and how many bytes all its lines share: the part is split
    // further, or sorted, from there on.
    std::vector<std::string> firsts(count);
    std::vector<size_t> shared(count);
    auto take = [&](std::string_view line) {
      if (byByte && line.size() <= part.depth) {
        if (ended.times++ == 0) ended.text = std::string(line) + '\n';
        return;
      }
      size_t at = partOf(line);
      if (sizes[at] == 0) {
        firsts[at] = line;
        shared[at] = line.size();
      } else {
        std::string_view first = firsts[at];
        size_t same = sharedBefore;
        size_t most = std::min(shared[at], line.size());
        while (same < most && first[same] == line[same]) ++same;
        shared[at] = same;
      }
      gathered[at].append(line);
      gathered[at] += '\n';
      sizes[at] += line.size() + 1;
      ++lines[at];
      if (gathered[at].size() >= kPartBuffer) append(at);
    };
    dos::File file;
    Check(file.Open(part.name, dos::File::Mode::kRead), "open", part.name);
    std::string block(kReadBlock, '\0');
    for (;;) {
      size_t got = 0;
      Check(file.Read(block.data(), block.size(), got), "read", part.name);
      if (got == 0) break;
      std::string_view read(block.data(), got);
      for (size_t end; (end = read.find('\n')) != std::string_view::npos;) {
        if (carried.empty()) {
          take(read.substr(0, end));
        } else {
          carried.append(read.substr(0, end));
          take(carried);
          carried.clear();
        }
        read.remove_prefix(end + 1);
      }
      carried.append(read);
    }
    if (!carried.empty()) take(carried);
    Check(file.Close(), "close", part.name);
    if (part.scratch) EraseFile(part.name);
    if (ended.times > 0) pieces_.push_back(std::make_unique<Piece>(std::move(ended)));
    for (size_t at = count; at-- > 0;) {
      if (!gathered[at].empty()) append(at);
      if (sizes[at] == 0) continue;
      // Keys that did not make the part much smaller give way to its bytes.
      bool littleSmaller = !byByte && sizes[at] > part.size / 4 * 3;
      waiting.push_back(
          {PartName(numbers[at]), shared[at], sizes[at], true, littleSmaller, lines[at]});
    }
  }

  void WriteOldest() {
    std::unique_ptr<Piece> piece = std::move(pieces_.front());
    pieces_.pop_front();
    if (!piece->sortedByWorker) {
      for (uint64_t i = 0; i < piece->times; ++i) Write(piece->text);
      return;
    }
    workers_->AwaitOldest();
    std::string_view all(piece->text);
    for (const Line& line : piece->lines) Write(all.substr(line.start, line.length + 1));
    heldBytes_ -= all.size();
    spareTexts_.push_back(std::move(piece->text));
  }

  void Write(std::string_view text) {
    if (pending_.size() + text.size() > kWriteBlock) Flush();
    if (text.size() >= kWriteBlock) {
      Check(output_.Write(text.data(), text.size()), "write", to_);
    } else {
      pending_.append(text);
    }
  }

  void Flush() {
    Check(output_.Write(pending_.data(), pending_.size()), "write", to_);
    pending_.clear();
  }

  std::string to_;
  size_t partBytes_;
  dos::File output_;
  std::string pending_;
  size_t heldBytes_ = 0;
  uint32_t partsMade_ = 0;
  // Declared before the workers: a job's piece outlives the job.
  std::deque<std::unique_ptr<Piece>> pieces_;
  // The texts of pieces written, kept for the parts still to read (no more than were held).
  std::vector<std::string> spareTexts_;
  std::optional<platform::Workers> workers_{std::in_place};
};

}  // namespace

void SortByByteOrder(const std::string& from, const std::string& to, size_t partBytes) {
  Sorter(to, partBytes).Run(from);
}

void RemoveSortParts() {
  // Found by their names, so that the parts of a run killed outright go too.
  std::vector<std::string> parts;
  dos::FindSearch search;
  dos::DirEntry entry;
  for (int error = search.First("$S*.TMP", dos::kAttrAnyEntry, entry); error == dos::kOk;
       error = search.Next(entry)) {
    if (!(entry.attr & dos::kAttrDirectory) && IsPartName(entry.name)) parts.push_back(entry.name);
  }
  for (const std::string& name : parts) (void)dos::Delete(name);
}
