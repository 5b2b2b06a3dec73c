#include "twincull/removal/waiting_lists.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/removal/list_rewrite.h"
#include "twincull/removal/list_text.h"
#include "twincull/removal/rename_in_desc.h"

namespace {

// One change adds a few lines at most: a bigger file beside a list is no new list of it.
constexpr uint64_t kLargestGrowth = 1 << 20;

// A list, and the folder whose files its entries name.
struct FolderList {
  ShortString listPath;
  ShortString directory;
};

// A copy left waiting, and the lists of its folder it may be the new list of.
struct WaitingCopy {
  std::string path;
  std::vector<FolderList> lists;
};

// The change a new list carries, when it is one removal, rename or restore of one entry: the
// name it was about, and whether its file did so on disk.
struct Change {
  ShortString name;
  bool happened = false;
};

// How often each name stands as an entry.
std::map<ShortString, int> EntryCounts(const DescriptionList& list) {
  std::map<ShortString, int> counts;
  for (const DescriptionList::Line& line : list.lines) {
    if (!StartsInColumnOne(line.text)) continue;
    ShortString word = FirstWord(Short(line.text));
    if (!word.empty()) ++counts[word];
  }
  return counts;
}

// The names that `from` has as entries more often than `to`, once for each time more.
std::vector<ShortString> EntriesLost(const std::map<ShortString, int>& from,
                                     const std::map<ShortString, int>& to) {
  std::vector<ShortString> lost;
  for (const auto& [name, count] : from) {
    auto other = to.find(name);
    for (int n = other == to.end() ? 0 : other->second; n < count; ++n) lost.push_back(name);
  }
  return lost;
}

// The names are one name, in whatever case each is written.
bool OneName(const std::vector<ShortString>& names) {
  return std::all_of(names.begin(), names.end(), [&](const ShortString& name) {
    return UpperCase(name) == UpperCase(names.front());
  });
}

bool Present(const ShortString& directory, const ShortString& name) {
  return FileExists(directory + name);
}

// The change, when `after` is exactly `before` changed by it: a copy cut short never is.
std::optional<Change> RecogniseChange(const DescriptionList& before, const DescriptionList& after,
                                      const ShortString& directory) {
  std::map<ShortString, int> countsBefore = EntryCounts(before), countsAfter = EntryCounts(after);
  std::vector<ShortString> gone = EntriesLost(countsBefore, countsAfter);
  std::vector<ShortString> came = EntriesLost(countsAfter, countsBefore);
  DescriptionList changed = before;
  Change change;
  // One change edits every entry of its name, so a name listed twice goes (or comes) twice.
  if (!gone.empty() && OneName(gone) && (came.empty() || OneName(came))) {
    const ShortString& name = gone.front();
    if (came.empty()) {
      EditEveryEntry(changed, name,
                     [](DescriptionList& list, size_t entry) { TakeOutEntry(list, entry); });
      change = {name, !Present(directory, name)};
    } else {
      const ShortString& newName = came.front();
      EditEveryEntry(changed, name, [&](DescriptionList& list, size_t entry) {
        std::string& line = list.lines[entry].text;
        line = RenamedEntryLine(line, name, newName);
      });
      change = {name, !Present(directory, name) && Present(directory, newName)};
    }
  } else if (gone.empty() && !came.empty() && OneName(came) &&
             after.lines.size() > before.lines.size()) {
    std::vector<std::string> added;
    for (size_t i = before.lines.size(); i < after.lines.size(); ++i)
      added.push_back(after.lines[i].text);
    AppendLines(changed, added);
    change = {came.front(), Present(directory, came.front())};
  } else {
    return std::nullopt;
  }
  if (ListBytes(changed) != ListBytes(after)) return std::nullopt;
  return change;
}

bool Readable(const ShortString& path) {
  dos::File file;
  bool readable = file.Open(path, dos::File::Mode::kRead) == dos::kOk;
  (void)file.Close();
  return readable;
}

uint64_t SizeOf(const ShortString& path) {
  dos::DirEntry entry;
  return dos::GetEntry(path, entry) == dos::kOk ? entry.size : 0;
}

void Drop(const WaitingCopy& copy, const ShortString& listPath, const ShortString& about,
          std::vector<ShortString>& told) {
  if (int error = dos::Delete(copy.path)) {
    told.push_back(OutcomeNote::Failure("Unable to delete " + copy.path, error).Text());
    return;
  }
  told.push_back("Dropped a stopped change of " + listPath +
                 (about.empty() ? "" : " (" + about + ")"));
}

// The copy takes the list's place as a new list would have; when it cannot, it waits on.
void PutInPlace(const WaitingCopy& copy, const ShortString& listPath, const ShortString& about,
                std::vector<ShortString>& told) {
  dos::Replacement replacement;
  int error = replacement.Prepare(dos::Replacement::Kind::kList, listPath, copy.path);
  if (!error) error = replacement.Commit();
  if (error) {
    told.push_back(OutcomeNote::Failure("Unable to replace " + listPath, error).Text());
    return;
  }
  told.push_back("Finished a stopped change of " + listPath + " (" + about + ")");
  if ((error = dos::Delete(copy.path))) {
    told.push_back(OutcomeNote::Failure("Unable to delete " + copy.path, error).Text());
  }
}

void Finish(const WaitingCopy& copy, std::vector<ShortString>& told) {
  uint64_t largest = 0;
  for (const FolderList& list : copy.lists) largest = std::max(largest, SizeOf(list.listPath));
  if (SizeOf(copy.path) <= largest + kLargestGrowth && Readable(copy.path)) {
    DescriptionList after = ReadDescriptionFile(copy.path);
    for (const FolderList& list : copy.lists) {
      bool exists = FileExists(list.listPath);
      if (exists && !Readable(list.listPath)) continue;
      DescriptionList before = exists ? ReadDescriptionFile(list.listPath) : DescriptionList{};
      if (std::optional<Change> change = RecogniseChange(before, after, list.directory)) {
        if (change->happened) {
          PutInPlace(copy, list.listPath, change->name, told);
        } else {
          Drop(copy, list.listPath, change->name, told);
        }
        return;
      }
    }
  }
  Drop(copy, copy.lists.front().listPath, "", told);
}

}  // namespace

void FinishWaitingLists(const std::vector<AreaLine>& areas, std::vector<ShortString>& told) {
  std::vector<std::string> listPaths;
  for (const AreaLine& area : areas) listPaths.push_back(area.ListPath());
  std::vector<std::vector<std::string>> left =
      dos::LeftCopiesOfEach(dos::Replacement::Kind::kList, listPaths);
  std::vector<WaitingCopy> waiting;
  for (size_t i = 0; i < areas.size(); ++i) {
    FolderList list{listPaths[i], AddTrailingBackslash(areas[i].directory)};
    for (const std::string& path : left[i]) {
      auto known = std::find_if(waiting.begin(), waiting.end(), [&](const WaitingCopy& copy) {
        return copy.path == path || dos::SameFile(copy.path, path);
      });
      if (known == waiting.end()) known = waiting.insert(waiting.end(), WaitingCopy{path, {}});
      known->lists.push_back(list);
    }
  }
  for (const WaitingCopy& copy : waiting) Finish(copy, told);
}
