#include "twincull/filelist/areas.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "twincull/filelist/area_ages.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/board_own_files.h"
#include "twincull/filelist/description_reader.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/filelist/lists_ahead.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

int16_t CurrentArea = 0;

namespace {

// The lines of one area table, read from its file once and kept in step with what
// BuildFileList appends, so that a lookup costs no read of the file from its start; the file
// gets the appended lines in one write when the areas have been read.
class AreaTable {
 public:
  explicit AreaTable(const char* fileName) : fileName_(fileName) {}

  void Append(const ShortString& line) {
    if (!loaded_) Load();
    lines_.push_back(line);
    unwritten_.append(line).append("\r\n");
  }
  // Writes the lines appended since the last time, in one piece.
  void Write() {
    if (!unwritten_.empty()) AppendText(fileName_, unwritten_);
    unwritten_.clear();
  }
  // Line n counted from 1, or empty beyond the table.
  ShortString Line(int n) {
    if (!loaded_) Load();
    return n >= 1 && static_cast<size_t>(n) <= lines_.size() ? lines_[static_cast<size_t>(n - 1)]
                                                             : ShortString{};
  }
  size_t Count() {
    if (!loaded_) Load();
    return lines_.size();
  }
  void Forget() {
    loaded_ = false;
    lines_.clear();
    unwritten_.clear();
  }

 private:
  void Load() {
    loaded_ = true;
    if (!FileExists(fileName_)) return;
    TextReader reader(fileName_);
    ShortString line;
    while (reader.ReadLine(line)) lines_.push_back(line);
    reader.Close();
  }

  const char* fileName_;
  bool loaded_ = false;
  std::vector<ShortString> lines_;
  std::string unwritten_;
};

AreaTable& Directories() {
  static AreaTable table(kAreaTable);
  return table;
}

AreaTable& AlternateLists() {
  static AreaTable table(kAltListTable);
  return table;
}

// The area directories as found on disk, in step with the lines of the directory table; they
// stay where they are as more are added, so that a line may hold on to its directory's path.
std::deque<dos::Directory>& DirectoriesOnDisk() {
  static std::deque<dos::Directory> directories;
  return directories;
}

// Each area's directory as the disk knows it (none where it is not found, or is a root), and the
// areas that share it, both found at the first question of a run.
struct DirectoryShares {
  std::vector<std::optional<dos::FileId>> ids;
  std::vector<std::vector<int>> sharing;
};

DirectoryShares& Shares() {
  static DirectoryShares shares;
  return shares;
}

ShortString FoldedDirectory(const ShortString& directory) {
  ShortString folded = UpperCase(directory);
  std::replace(folded.begin(), folded.end(), '/', '\\');
  return folded;
}

bool SameDirectory(int a, int b) {
  const auto& ids = Shares().ids;
  if (ids[static_cast<size_t>(a)] && ids[static_cast<size_t>(a)] == ids[static_cast<size_t>(b)])
    return true;
  return FoldedDirectory(AreaDirectory(a)) == FoldedDirectory(AreaDirectory(b));
}

}  // namespace

std::vector<AreaLine> CheckAreas() {
  if (RunOptions.AreaListFile.empty()) {
    RunOptions.AreaListFile = RunOptions.ConfigFile;
    WriteLog("Area List File set to \"" + UpperCase(RunOptions.AreaListFile) + "\"");
  }
  std::vector<AreaLine> areas = ReadAreaLines(RunOptions.AreaListFile);
  if (areas.empty()) StopOnBadInput("ERROR: No AREAs defined!  See TWINCULL.CFG for details...");
  if (areas.size() > static_cast<size_t>(kMaxAreas)) {
    StopOnBadInput("ERROR: " + IntToText(static_cast<int>(areas.size())) +
                   " AREAs defined; at most " + IntToText(kMaxAreas) +
                   " can be told apart in the file list.");
  }
  return areas;
}

FileListBuilt BuildFileList(const std::vector<AreaLine>& areas, FileListObserver& observer) {
  FileListBuilt built;
  BoardOwnFiles ownFiles(areas);
  ListsAhead ahead(areas);
  for (const AreaLine& area : areas) {
    if (built.areas == 0) WriteLog("Creating File List");
    observer.AreaStarted(area.directory);
    Directories().Append(AddTrailingBackslash(area.directory));
    // Found once per run, here, so that each of its files later costs one stat.
    dos::Directory& found = AreaDirectoryOnDisk(static_cast<int>(Directories().Count()) - 1);
    // Not found now, it is looked for again, and its error given, at each later use.
    (void)found.Find();
    AlternateLists().Append(area.alternateList);
    TakeAreaAge(found);
    OutcomeNote note = ReadDescriptionList(RunTotals.NextAreaIndex, found, area.ListPath(),
                                           ownFiles, observer, ahead.Next());
    if (note.kind != OutcomeNote::Kind::kNone && built.unreadable++ == 0) {
      built.firstUnreadable = note;
    }
    observer.AreaRead(note);
    ++built.areas;
    ++RunTotals.NextAreaIndex;
    ++RunTotals.TotalDirectories;
  }
  CloseFileList();
  Directories().Write();
  AlternateLists().Write();
  return built;
}

ShortString AreaDirectory(int index) {
  return AddTrailingBackslash(Directories().Line(index + 1));
}

dos::Directory& AreaDirectoryOnDisk(int index) {
  auto& found = DirectoriesOnDisk();
  // The areas of a table this process did not build are found at their first use.
  while (found.size() < Directories().Count())
    found.emplace_back(AreaDirectory(static_cast<int>(found.size())));
  if (index < 0 || static_cast<size_t>(index) >= found.size()) {
    static dos::Directory beyondTheTable(AreaDirectory(-1));
    return beyondTheTable;
  }
  return found[static_cast<size_t>(index)];
}

int AreaCount() {
  return static_cast<int>(Directories().Count());
}

const std::vector<int>& AreasSharingDirectory(int area) {
  DirectoryShares& shares = Shares();
  int count = static_cast<int>(Directories().Count());
  if (shares.ids.empty()) {
    for (int i = 0; i < count; ++i) {
      dos::DirEntry entry;
      bool found = AreaDirectoryOnDisk(i).Self(entry) == dos::kOk;
      shares.ids.push_back(found ? std::optional<dos::FileId>(entry.id) : std::nullopt);
    }
    shares.sharing.resize(static_cast<size_t>(count));
  }
  static const std::vector<int> beyondTheTable;
  if (area < 0 || area >= count) return beyondTheTable;
  std::vector<int>& sharing = shares.sharing[static_cast<size_t>(area)];
  if (sharing.empty()) {
    sharing.push_back(area);
    for (int other = 0; other < count; ++other) {
      if (other != area && SameDirectory(area, other)) sharing.push_back(other);
    }
  }
  return sharing;
}

ShortString SelectArea(int area, const ShortString& dir) {
  CurrentArea = static_cast<int16_t>(area);
  return AreaLine{dir, AlternateLists().Line(CurrentArea + 1)}.ListPath();
}

void ForgetAreaTables() {
  Directories().Forget();
  AlternateLists().Forget();
  DirectoriesOnDisk().clear();
  Shares() = {};
  ForgetAreaAges();
}
