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
#include "platform/console.h"
#include "twincull/filelist/area_ages.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/description_reader.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/log.h"
#include "twincull/run/outcome_report.h"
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
    return n >= 1 && static_cast<size_t>(n) <= lines_.size() ? lines_[static_cast<size_t>(n - 1)] : ShortString{};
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

void CheckAreas() {
  if (RunOptions.AreaListFile.empty()) {
    RunOptions.AreaListFile = RunOptions.ConfigFile;
    WriteLog("Area List File set to \"" + UpperCase(RunOptions.AreaListFile) + "\"");
  }
  int areas = static_cast<int>(ReadAreaLines(RunOptions.AreaListFile).size());
  if (areas == 0) StopOnBadInput("ERROR: No AREAs defined!  See TWINCULL.CFG for details...");
  if (areas > kMaxAreas) {
    StopOnBadInput("ERROR: " + IntToText(areas) + " AREAs defined; at most " + IntToText(kMaxAreas) +
         " can be told apart in the file list.");
  }
}

void BuildFileList() {
  platform::ConsoleWriteLine("Reading file areas...");
  TextReader reader(RunOptions.AreaListFile);
  ShortString line;
  bool first = true;
  int areas = 0, unreadable = 0;
  while (reader.ReadLine(line)) {
    std::optional<AreaLine> area = ParseAreaLine(line);
    if (!area) continue;
    if (first) WriteLog("Creating File List");
    first = false;
    const ShortString& directory = area->directory;
    platform::ConsoleWrite(directory);
    platform::ClrEol();
    Directories().Append(AddTrailingBackslash(directory));
    // Found once per run, here, so that each of its files later costs one stat.
    dos::Directory& found = AreaDirectoryOnDisk(static_cast<int>(Directories().Count()) - 1);
    found.Find();
    AlternateLists().Append(area->alternateList);
    TakeAreaAge(found);
    if (!ReadDescriptionList(directory, AreaCodeOf(RunTotals.NextAreaIndex))) ++unreadable;
    ++areas;
    ++RunTotals.NextAreaIndex;
    ++RunTotals.TotalDirectories;
  }
  reader.Close();
  CloseFileList();
  Directories().Write();
  AlternateLists().Write();
  platform::ConsoleWriteLine();
  // A board whose areas cannot be read would otherwise end as one without duplicates.
  if (unreadable > 0) {
    ShowAndLog(IntToText(unreadable) + " of " + IntToText(areas) + " areas could not be read");
  }
}

ShortString AreaDirectory(int index) { return AddTrailingBackslash(Directories().Line(index + 1)); }

dos::Directory& AreaDirectoryOnDisk(int index) {
  auto& found = DirectoriesOnDisk();
  // The areas of a table this process did not build are found at their first use.
  while (found.size() < Directories().Count()) found.emplace_back(AreaDirectory(static_cast<int>(found.size())));
  if (index < 0 || static_cast<size_t>(index) >= found.size()) {
    static dos::Directory beyondTheTable(AreaDirectory(-1));
    return beyondTheTable;
  }
  return found[static_cast<size_t>(index)];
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

ShortString DescriptionListPath(const ShortString& defaultPath) {
  ShortString alternate = AlternateLists().Line(CurrentArea + 1);
  return alternate.empty() ? defaultPath : alternate;
}

ShortString SelectArea(int area, const ShortString& dir) {
  CurrentArea = static_cast<int16_t>(area);
  return DescriptionListPath(dir + kDefaultDescriptionList);
}

void ForgetAreaTables() {
  Directories().Forget();
  AlternateLists().Forget();
  DirectoriesOnDisk().clear();
  Shares() = {};
  ForgetAreaAges();
}
