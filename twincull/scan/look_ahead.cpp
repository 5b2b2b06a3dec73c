#include "twincull/scan/look_ahead.h"

#include <utility>
#include <vector>

#include "twincull/filelist/file_facts.h"
#include "twincull/run/run_options.h"
#include "twincull/scan/pair_tests.h"

namespace {

// Lines per batch, and batches read ahead per worker: enough to keep every worker busy while the
// scan works through one, few enough to keep the memory small.
constexpr size_t kBatchLines = 1024;
constexpr size_t kBatchesPerWorker = 1;

// What a job asks: a file's entry, and whether two neighbours' files hold the same bytes.
struct Look {
  size_t line;
  dos::SpelledFile file;
  std::optional<dos::DirEntry> entry;
  bool notSpelled = false;  // no entry spelled so: only another spelling is left to look for

  void Fetch() {
    dos::DirEntry found;
    int error = file.Look(found);
    if (error == dos::kOk) entry = std::move(found);
    notSpelled = error == dos::kFileNotFound;
  }
};

struct Compare {
  size_t line;    // the later of the two lines
  size_t before;  // the looks of the two files; kSpanning: the line before this batch
  size_t after;
  std::optional<bool> same;
};

constexpr size_t kSpanning = static_cast<size_t>(-1);

// Whether the pair test will read the two files: both are files there to read, not one file, and
// the tests asked before the bytes do not already part them.
bool WorthComparing(const dos::DirEntry& a, const dos::DirEntry& b, bool sameDate) {
  FileFacts first = FactsOf(a);
  FileFacts second = FactsOf(b);
  if (!first.exists || !second.exists || first.device || second.device) return false;
  if (first.id == second.id || first.size != second.size) return false;
  return !sameDate || first.date == second.date;
}

}  // namespace

struct ListLookAhead::Batch {
  std::vector<FileListLine> lines;
  std::vector<std::optional<bool>> sameAsPrevious;
  std::vector<Look> looks;
  std::vector<Compare> compares;
  dos::SpelledFile spanning;  // the file of the line before this batch, when a compare needs it
  bool sameDate = false;
  size_t taken = 0;
  bool handed = false;

  // The job: runs on a worker, and touches this batch only.
  void Fetch() {
    for (Look& look : looks) look.Fetch();
    std::optional<dos::DirEntry> spanningEntry;
    if (dos::DirEntry found; spanning.Look(found) == dos::kOk) spanningEntry = std::move(found);
    for (Compare& compare : compares) {
      const std::optional<dos::DirEntry>& a =
          compare.before == kSpanning ? spanningEntry : looks[compare.before].entry;
      const std::optional<dos::DirEntry>& b = looks[compare.after].entry;
      if (!a || !b || !WorthComparing(*a, *b, sameDate)) continue;
      const dos::SpelledFile& fileA =
          compare.before == kSpanning ? spanning : looks[compare.before].file;
      compare.same = fileA.SameBytes(looks[compare.after].file);
    }
  }
};

ListLookAhead::ListLookAhead(TextReader& list, bool fetch) : list_(list), fetch_(fetch) {
  if (fetch_) workers_.emplace();
}

ListLookAhead::~ListLookAhead() = default;

bool ListLookAhead::AtEnd() {
  if (!fetch_) return list_.AtEnd();
  DropTaken();
  return batches_.empty() && !hasPeeked_ && list_.AtEnd();
}

void ListLookAhead::DropTaken() {
  while (!batches_.empty() && batches_.front()->taken == batches_.front()->lines.size()) {
    batches_.pop_front();
  }
}

void ListLookAhead::Fill() {
  size_t most = kBatchesPerWorker * workers_->Count();
  while (batches_.size() < most && (hasPeeked_ || !list_.AtEnd())) {
    size_t before = batches_.size();
    ReadBatch();
    if (batches_.size() == before) return;
  }
}

void ListLookAhead::ReadBatch() {
  auto batch = std::make_unique<Batch>();
  std::vector<FileListLine>& lines = batch->lines;
  lines.reserve(kBatchLines);
  ShortString text;
  while (lines.size() < kBatchLines) {
    if (hasPeeked_) {
      text = std::move(peeked_);
      hasPeeked_ = false;
    } else if (!list_.ReadLine(text)) {
      break;
    }
    lines.emplace_back();
    ParseListLine(text, lines.back());
  }
  hasPeeked_ = list_.ReadLine(peeked_);
  if (lines.empty()) return;
  ShortString peekedName = hasPeeked_ ? ListName(peeked_) : ShortString();

  size_t count = lines.size();
  batch->sameAsPrevious.resize(count);
  batch->sameDate = RunOptions.SameDate;
  // Which lines the scan will ask the disk about: those whose name pairs with a neighbour's.
  std::vector<bool> pairsWithPrevious(count + 1);
  for (size_t i = 0; i <= count; ++i) {
    const ShortString& before = i == 0 ? lastName_ : lines[i - 1].name;
    const ShortString& name = i == count ? peekedName : lines[i].name;
    pairsWithPrevious[i] = !before.empty() && !name.empty() && NamesPair(before, name);
  }
  std::vector<size_t> lookOf(count, kSpanning);
  for (size_t i = 0; i < count; ++i) {
    if (!pairsWithPrevious[i] && !pairsWithPrevious[i + 1]) continue;
    dos::SpelledFile file(lines[i].Directory(), lines[i].NameOnDisk());
    if (!file.Known()) continue;
    lookOf[i] = batch->looks.size();
    batch->looks.push_back({i, std::move(file), std::nullopt});
  }
  if (RunOptions.CompareFiles) {
    for (size_t i = 0; i < count; ++i) {
      if (!pairsWithPrevious[i] || lookOf[i] == kSpanning) continue;
      const ShortString& code = i == 0 ? lastCode_ : lines[i - 1].code;
      if (code == lines[i].code) continue;
      if (i == 0) {
        if (!lastFile_.Known()) continue;
        batch->spanning = lastFile_;
      } else if (lookOf[i - 1] == kSpanning) {
        continue;
      }
      batch->compares.push_back({i, i == 0 ? kSpanning : lookOf[i - 1], lookOf[i], std::nullopt});
    }
  }
  lastName_ = lines.back().name;
  lastCode_ = lines.back().code;
  lastFile_ =
      lookOf[count - 1] == kSpanning ? dos::SpelledFile() : batch->looks[lookOf[count - 1]].file;
  Batch* fetched = batch.get();
  batches_.push_back(std::move(batch));
  workers_->Add([fetched] { fetched->Fetch(); });
}

void ListLookAhead::Hand(Batch& batch) {
  workers_->AwaitOldest();
  for (const Look& look : batch.looks) {
    if (look.entry) batch.lines[look.line].KnowFacts(FactsOf(*look.entry));
    if (look.notSpelled) batch.lines[look.line].KnowNotSpelled();
  }
  for (const Compare& compare : batch.compares) batch.sameAsPrevious[compare.line] = compare.same;
  batch.handed = true;
}

bool ListLookAhead::Next(FileListLine& line, std::optional<bool>& sameBytesAsPrevious) {
  sameBytesAsPrevious.reset();
  if (!fetch_) {
    ShortString text;
    bool read = list_.ReadLine(text);
    ParseListLine(read ? text : ShortString(), line);
    return read;
  }
  DropTaken();
  Fill();
  if (batches_.empty()) {
    ParseListLine(ShortString(), line);
    return false;
  }
  Batch& batch = *batches_.front();
  if (!batch.handed) Hand(batch);
  line = std::move(batch.lines[batch.taken]);
  sameBytesAsPrevious = batch.sameAsPrevious[batch.taken];
  ++batch.taken;
  return true;
}
