// Boards built from description lists that others wrote (../shared/realworld): lists that list
// themselves, "[0]" counters and bars after 31 spaces, TAB-indented descriptions, Offset and
// 33-space continuations, size and date columns, LF-only lists with long mixed-case names, a
// trailing end-of-text mark. Copies are held from one area and from another whose folder has a
// second list, or renamed; after each, every list is what the list rules make of it, NUKED has
// exactly the record, and in the end unnuke puts every held copy back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/board.h"
#include "tests/support/list_model.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/run_files.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"

namespace {

namespace fs = std::filesystem;
using list_model::Upper;

const fs::path kRealWorld = fs::path(SOURCE_DIR) / ".." / "shared" / "realworld" / "filesbbs";
const char* const kLists[] = {
    "NuSkooler-ansi-bbs/files_bbs-night_owl_7-1992.bbs",
    "NuSkooler-ansi-bbs/files_bbs-gus_archive-toastednet_org.bbs",
    "NuSkooler-ansi-bbs/files_bbs-aminet_cd_10-1996.bbs",
    "NuSkooler-ansi-bbs/files_bbs-expanding_your_bbs-david_wolfe-1995.bbs",
    "Kurt-Elliott-1-BFDS/FILES.BBS",
};
// About this many copies go from each board.
constexpr size_t kChanges = 24;

// The names a list's entries give, as spelled: the first word of every line in column 1.
std::set<std::string> EntryNames(const std::string& list) {
  std::set<std::string> names;
  for (const list_model::Line& line : list_model::Lines(list)) {
    if (line.text.empty() || line.text[0] == ' ' || line.text[0] == '\t') continue;
    std::string word = list_model::Word(line.text);
    if (!word.empty() && word != "." && word != ".." && word.find('/') == std::string::npos)
      names.insert(word);
  }
  return names;
}

// The board and what the list rules say it must hold after each change.
class RealWorldBoard {
 public:
  explicit RealWorldBoard(const TempDir& dir, const std::string& list) : dir_(dir) {
    dir_.Write("TWINCULL.CFG",
               "TEMPAREA HOLD\r\nAREA ONE\r\nAREA TWO\r\nAREA ./one LISTS\\NEW.BBS\r\n");
    fs::create_directories(dir_.path() / "HOLD");
    // A second list of ONE's folder: the first lines of the first.
    std::vector<list_model::Line> lines = list_model::Lines(list);
    std::string second = list.substr(0, lines.size() > 12 ? lines[12].start : list.size());
    for (const auto& [path, bytes] :
         {std::pair{"ONE/FILES.BBS", list}, {"TWO/FILES.BBS", list}, {"LISTS/NEW.BBS", second}}) {
      dir_.Write(path, bytes);
      lists_[path] = bytes;
    }
    for (const std::string& name : EntryNames(list)) {
      for (const char* area : {"ONE", "TWO"}) {
        dir_.Write(std::string(area) + "/" + name, std::string(area) + "'s " + name);
        files_[area][Upper(name)] = name;
      }
    }
  }

  // Holds the copy of `name` in `area` (ONE or TWO), as a removal does.
  void Hold(const std::string& name, const std::string& area, int code) {
    std::vector<std::string> removed, ignored;
    std::string own = area + "/FILES.BBS";
    lists_[own] = list_model::WithoutEntry(lists_[own], name, removed);
    if (area == "ONE")
      lists_["LISTS/NEW.BBS"] = list_model::WithoutEntry(lists_["LISTS/NEW.BBS"], name, ignored);
    auto file = files_[area].find(name);
    if (file != files_[area].end()) {
      std::string heldAs = list_model::HeldName(file->second, held_);
      held_.push_back(heldAs);
      heldBytes_[heldAs] = area + "'s " + file->second;
      std::vector<std::string> record = {list_model::PathLine(area + "\\" + name, name, heldAs)};
      record.insert(record.end(), removed.begin(), removed.end());
      nuked_ = list_model::Appended(nuked_, record);
      files_[area].erase(file);
    }
    DeleteDupe(ParseListLine(name + " A" + static_cast<char>('A' + code)));
  }

  void Rename(const std::string& name, const std::string& newName) {
    auto file = files_["TWO"].find(name);
    if (file != files_["TWO"].end()) {
      lists_["TWO/FILES.BBS"] = list_model::Renamed(lists_["TWO/FILES.BBS"], name, newName);
      renamed_[newName] = "TWO's " + file->second;
      files_["TWO"].erase(file);
    }
    RenameDupe(ParseListLine(name + " AB"), newName);
  }

  void Check(const std::string& where) const {
    for (const auto& [path, bytes] : lists_)
      EXPECT_EQ(dir_.Read(path), bytes) << where << ": " << path;
    EXPECT_EQ(dir_.Exists("HOLD/NUKED") ? dir_.Read("HOLD/NUKED") : "", nuked_) << where;
    for (const auto& [heldAs, bytes] : heldBytes_)
      EXPECT_EQ(dir_.Read("HOLD/" + heldAs), bytes) << where;
    for (const auto& [newName, bytes] : renamed_)
      EXPECT_EQ(dir_.Read("TWO/" + newName), bytes) << where;
  }

  size_t HeldCount() const { return held_.size(); }

 private:
  const TempDir& dir_;
  std::map<std::string, std::string> lists_;
  std::map<std::string, std::map<std::string, std::string>> files_;  // by area: upper -> spelled
  std::vector<std::string> held_;
  std::map<std::string, std::string> heldBytes_, renamed_;
  std::string nuked_;
};

// Every entry of the list names a file in its folder.
void ExpectEveryEntryNamesAFile(const TempDir& dir, const std::string& list,
                                const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path() / folder))
    files.insert(Upper(entry.path().filename()));
  for (const std::string& name : EntryNames(dir.Read(list))) {
    EXPECT_TRUE(files.contains(Upper(name))) << list << " lists " << name;
  }
}

TEST(RealWorldBoards, HoldsRenamesAndRestoresFollowTheListRules) {
  if (!fs::exists(kRealWorld)) GTEST_SKIP() << kRealWorld << " is not here";
  for (const char* name : kLists) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::ifstream in(kRealWorld / name, std::ios::binary);
    RealWorldBoard board(dir, std::string(std::istreambuf_iterator<char>(in), {}));
    BuildRemovingRun();
    std::vector<std::string> names;
    for (const std::string& line : Lines(dir.Read(kFileList))) {
      if (line.ends_with(" AA")) names.push_back(line.substr(0, line.size() - 3));
    }
    size_t step = std::max<size_t>(1, names.size() / kChanges);
    for (size_t i = 0; i < names.size(); i += step) {
      switch (i / step % 3) {
        case 0:
          board.Hold(names[i], "ONE", 0);
          break;
        case 1:
          board.Hold(names[i], "TWO", 1);
          break;
        default:
          board.Rename(names[i], "R" + std::to_string(i) + ".NEW");
          break;
      }
      board.Check(names[i]);
    }
    RemoveRunFiles();
    EXPECT_GT(board.HeldCount(), 4u);
    ProgramResult result = RunProgram(UNNUKE_BIN, {"*.*"});
    EXPECT_TRUE(result.output.ends_with("\n" + std::to_string(board.HeldCount()) +
                                        " restored, 0 skipped.\n"))
        << result.output;
    EXPECT_FALSE(dir.Exists("HOLD/NUKED"));
    for (const auto& [list, folder] :
         {std::pair{"ONE/FILES.BBS", "ONE"}, {"TWO/FILES.BBS", "TWO"}, {"LISTS/NEW.BBS", "ONE"}}) {
      ExpectEveryEntryNamesAFile(dir, list, folder);
    }
  }
}

}  // namespace
