#include "twincull/scan/look_ahead.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "twincull/filelist/areas.h"
#include "twincull/filelist/file_facts.h"
#include "twincull/run/run_options.h"
#include "twincull/scan/pair_tests.h"

namespace {

// Bytes of lines per batch (about a thousand lines), and batches read ahead per worker: enough to
// keep every worker busy while the scan works through one, few enough to keep the memory small.
constexpr size_t kBatchBytes = 24 * 1024;
constexpr size_t kBatchesPerWorker = 1;

// A file's entry, asked for a line of the batch.
struct Look {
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

// The settings the pair test reads, taken on the program's thread for the jobs.
struct ListLookAhead::Rules {
  bool checkExt = RunOptions.CheckExt;
  bool noNums = RunOptions.NoNums;
  bool sameDate = RunOptions.SameDate;
  bool compareFiles = RunOptions.CompareFiles;
};

// A batch of lines as read, with the lines around it; its job takes the lines apart and fetches
// what the scan will ask of them, touching nothing but the batch.
struct ListLookAhead::Batch {
  std::string wholeLines;
  ShortString before;  // the last line of the batch before ("" for the first batch)
  ShortString after;   // the first line of the batch after ("" for the last)
  const std::vector<dos::FoundFolder>* folders = nullptr;
  const std::vector<ShortString>* folderPaths = nullptr;
  Rules rules;
  // Batches whose lines were all handed over, let go of by this batch's job: freeing a thousand
  // lines is work the scan need not wait for.
  std::vector<std::unique_ptr<Batch>> spent;

  // The job's: the lines' until the batch is handed over.
  std::vector<FileListLine> lines;
  std::vector<Look> looks;
  // Whether each line's file holds the bytes of the line before it, where that was fetched.
  std::vector<std::optional<bool>> sameAsPrevious;
  // Whether each line is alone: see ListLookAhead::Next.
  std::vector<bool> alone;
  size_t taken = 0;
  bool handed = false;

  dos::SpelledFile FileOf(const FileListLine& line) const {
    if (line.area < 0 || static_cast<size_t>(line.area) >= folders->size()) return {};
    return (*folders)[static_cast<size_t>(line.area)].File(line.name);
  }

  void Fetch() {
    spent.clear();
    TextReader reader;
    reader.OpenBytes(wholeLines);
    // Room for every line at once, as the list's lines end in LF: a large vector grown step by
    // step is mapped afresh at each step.
    lines.reserve(static_cast<size_t>(std::count(wholeLines.begin(), wholeLines.end(), '\n')) + 1);
    for (ShortString text; reader.ReadLine(text);) ParseListLine(text, lines.emplace_back());
    wholeLines = {};
    size_t count = lines.size();
    FileListLine first = ParseListLine(before);
    ShortString nextName = ListName(after);
    // Which lines the scan will ask the disk about: those whose name pairs with a neighbour's.
    std::vector<bool> pairsWithPrevious(count + 1);
    for (size_t i = 0; i <= count; ++i) {
      const ShortString& earlier = i == 0 ? first.name : lines[i - 1].name;
      const ShortString& name = i == count ? nextName : lines[i].name;
      pairsWithPrevious[i] = !earlier.empty() && !name.empty() &&
                             NamesPair(earlier, name, rules.checkExt, rules.noNums);
    }
    std::vector<size_t> lookOf(count, count);
    for (size_t i = 0; i < count; ++i) {
      if (!pairsWithPrevious[i] && !pairsWithPrevious[i + 1]) continue;
      dos::SpelledFile file = FileOf(lines[i]);
      if (!file.Known()) continue;
      lookOf[i] = looks.size();
      looks.push_back({std::move(file), std::nullopt});
      Look& look = looks.back();
      look.Fetch();
      if (look.entry) lines[i].KnowFacts(FactsOf(*look.entry));
      if (look.notSpelled) lines[i].KnowNotSpelled();
      // The scan names the copies of a pair by their paths.
      lines[i].MakePath((*folderPaths)[static_cast<size_t>(lines[i].area)]);
    }
    sameAsPrevious.resize(count);
    // Only names that pair as equals (or as equal stems) pair with every name their neighbour
    // pairs with; the first and last lines of the list are never taken as alone.
    alone.resize(count);
    if (!rules.noNums) {
      for (size_t i = 0; i < count; ++i) {
        bool hasNeighbours = (i > 0 || !before.empty()) && (i + 1 < count || !after.empty());
        alone[i] = hasNeighbours && !lines[i].name.empty() && !pairsWithPrevious[i] &&
                   !pairsWithPrevious[i + 1];
      }
    }
    if (!rules.compareFiles) return;
    // The line before the batch is looked at again here: its batch is another job's.
    Look firstLook{pairsWithPrevious[0] ? FileOf(first) : dos::SpelledFile(), std::nullopt};
    firstLook.Fetch();
    for (size_t i = 0; i < count; ++i) {
      const ShortString& code = i == 0 ? first.code : lines[i - 1].code;
      if (!pairsWithPrevious[i] || lookOf[i] == count || code == lines[i].code) continue;
      if (i > 0 && lookOf[i - 1] == count) continue;
      const Look& earlier = i == 0 ? firstLook : looks[lookOf[i - 1]];
      const Look& later = looks[lookOf[i]];
      if (earlier.entry && later.entry &&
          WorthComparing(*earlier.entry, *later.entry, rules.sameDate)) {
        sameAsPrevious[i] = earlier.file.SameBytes(later.file);
      }
    }
  }
};

ListLookAhead::ListLookAhead(TextReader& list, bool fetch) : list_(list), fetch_(fetch) {
  if (!fetch_) return;
  for (int area = 0; area < AreaCount(); ++area) {
    folders_.emplace_back(AreaDirectoryOnDisk(area));
    folderPaths_.push_back(AreaDirectoryOnDisk(area).DosPath());
  }
  workers_.emplace();
}

ListLookAhead::~ListLookAhead() = default;

bool ListLookAhead::AtEnd() {
  if (!fetch_) return list_.AtEnd();
  DropTaken();
  return batches_.empty() && !hasAhead_ && list_.AtEnd();
}

void ListLookAhead::DropTaken() {
  // A batch's lines are its job's until it is handed over.
  while (!batches_.empty() && batches_.front()->handed &&
         batches_.front()->taken == batches_.front()->lines.size()) {
    spent_.push_back(std::move(batches_.front()));
    batches_.pop_front();
  }
}

void ListLookAhead::Fill() {
  size_t most = kBatchesPerWorker * workers_->Count();
  while (batches_.size() < most && (hasAhead_ || !list_.AtEnd())) {
    size_t before = batches_.size();
    ReadBatch();
    if (batches_.size() == before) return;
  }
}

void ListLookAhead::ReadBatch() {
  auto batch = std::make_unique<Batch>();
  if (hasAhead_) {
    batch->wholeLines = std::move(ahead_);
    hasAhead_ = false;
  } else if (!list_.ReadWholeLines(batch->wholeLines, kBatchBytes)) {
    return;
  }
  // The lines after the batch are read now, so that the batch's last line knows its follower.
  hasAhead_ = list_.ReadWholeLines(ahead_, kBatchBytes);
  batch->before = std::move(lastText_);
  lastText_ = TextReader::LastLineOf(batch->wholeLines);
  if (hasAhead_) batch->after = TextReader::FirstLineOf(ahead_);
  batch->folders = &folders_;
  batch->folderPaths = &folderPaths_;
  batch->spent = std::move(spent_);
  spent_.clear();
  Batch* fetched = batch.get();
  batches_.push_back(std::move(batch));
  workers_->Add([fetched] { fetched->Fetch(); });
}

void ListLookAhead::Hand(Batch& batch) {
  workers_->AwaitOldest();
  batch.handed = true;
}

bool ListLookAhead::Next(FileListLine& line, std::optional<bool>& sameBytesAsPrevious,
                         bool& alone) {
  sameBytesAsPrevious.reset();
  alone = false;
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
  alone = batch.alone[batch.taken];
  if (!alone) {
    line = std::move(batch.lines[batch.taken]);
    sameBytesAsPrevious = batch.sameAsPrevious[batch.taken];
  }
  ++batch.taken;
  return true;
}
