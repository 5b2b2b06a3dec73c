// A removal, a hold or a rename through the library, checked against a model written here from
// the list rules alone: the file's lists lose exactly its entry line and the continuation lines
// below it (or the entry takes the new name) and keep every other byte; a held file lands whole
// under its own name or the first free NAME~n, never over a held file nor on NUKED, and NUKED
// gains exactly its record; a file already gone is neither held nor recorded. The input either
// is a list itself or spells a board of random names in random cases, in every continuation
// style (bars after 31 spaces, Offset spaces, "+" and ">", TABs), CR LF, LF or CR ends, blank
// and long lines, and an end-of-text mark with bytes after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_console.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/list_model.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/list_observer.h"
#include "twincull/filelist/run_files.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

using list_model::Appended;
using list_model::HeldName;
using list_model::kOffset;
using list_model::PathLine;
using list_model::Renamed;
using list_model::Upper;
using list_model::WithoutEntry;

class Unwatched final : public FileListObserver {
 public:
  void AreaStarted(const ShortString&) override {}
  void FileListed() override {}
  void AreaRead(const OutcomeNote&) override {}
};

class Input {
 public:
  explicit Input(std::string_view data) : data_(data) {}
  uint8_t Byte() { return at_ < data_.size() ? static_cast<uint8_t>(data_[at_++]) : 0; }
  bool Empty() const { return at_ >= data_.size(); }
  std::string_view Rest() { return data_.substr(std::min(at_, data_.size())); }

 private:
  std::string_view data_;
  size_t at_ = 0;
};

std::string RandomName(Input& in) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-!~";
  std::string name;
  size_t base = 1 + in.Byte() % 8, extension = in.Byte() % 4;
  for (size_t i = 0; i < base; ++i) name += kChars[in.Byte() % (sizeof kChars - 1)];
  if (extension > 0) name += '.';
  for (size_t i = 0; i < extension; ++i) name += kChars[in.Byte() % (sizeof kChars - 1)];
  return name;
}

std::string InCase(std::string name, uint8_t how) {
  for (size_t i = 0; i < name.size(); ++i) {
    bool lower = how % 3 == 1 || (how % 3 == 2 && (i + how) % 2 == 0);
    if (lower && name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return name;
}

// One line of each kind the byte picks, with its line end.
std::string SpelledLine(Input& in, const std::vector<std::string>& names) {
  uint8_t kind = in.Byte(), variant = in.Byte();
  std::string text = "text " + std::to_string(variant);
  std::string line;
  switch (kind % 12) {
    case 0:
    case 1: {
      std::string name = InCase(names[variant % names.size()], in.Byte());
      const char* separators[] = {" ", "     ", "\t", "", "  [0]  "};
      line = name + separators[in.Byte() % 5] + text;
      break;
    }
    case 2:
      line = std::string(31, ' ') + (variant % 2 ? "| " : "|") + text;
      break;
    case 3:
      line = std::string(kOffset + variant % 3, ' ') + text;
      break;
    case 4:
      line = std::string(31, ' ') + text;
      break;
    case 5:
      line = std::string(variant % 3, ' ') + (variant % 2 ? "+" : ">") + text;
      break;
    case 6:
      line =
          std::string(1 + variant % 2, '\t') + "  " + (variant % 3 ? text : names[0] + " " + text);
      break;
    case 7:
      line = variant % 2 ? "" : " ";
      break;
    case 8:
      line = "----- " + text + " -----";
      break;
    case 9:
      line = names[variant % names.size()] + " " + std::string(300, 'x');
      break;
    case 10:
      line = std::string("\x0C") + names[variant % names.size()] + " " + text;
      break;
    default:
      line = " " + names[variant % names.size()] + " indented";
      break;
  }
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n"};
  return line + ends[in.Byte() % 4];
}

std::string SpelledList(Input& in, const std::vector<std::string>& names, size_t lines) {
  std::string list;
  for (size_t i = 0; i < lines && !in.Empty(); ++i) list += SpelledLine(in, names);
  uint8_t last = in.Byte();
  // A last line without a line end, and an end-of-text mark with what follows it.
  if (last % 3 == 1 && !list.empty() && list.back() == '\n') list.pop_back();
  if (last % 4 == 2) list += "\x1A junk after the mark\r\n";
  return list;
}

enum class Action { kDelete, kHold, kRename };

void Check(bool holds, const std::string& what, std::string_view input) {
  if (!holds) fuzz::Fail(what, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Input in(input);
  uint8_t flags = in.Byte();
  auto action = static_cast<Action>(flags % 3);
  bool fileThere = (flags & 0x04) == 0, secondList = (flags & 0x08) != 0,
       spelled = (flags & 0x10) != 0;
  uint8_t heldBefore = in.Byte(), nukedBefore = in.Byte();
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(RandomName(in));
  if (in.Byte() % 5 == 0) names[0] = "NUKED";
  std::string name = names[0];
  std::string list, other;
  if (spelled) {
    list = SpelledList(in, names, 24);
    other = secondList ? SpelledList(in, names, 12) : "";
  } else {
    list = std::string(in.Rest());
  }

  fuzz::EnterScratchDirectory();
  for (const char* stale : {"ONE", "HOLD", "LISTS"}) std::filesystem::remove_all(stale);
  std::filesystem::create_directories("ONE");
  std::filesystem::create_directories("HOLD");
  fuzz::WriteFile("ONE/FILES.BBS", list);
  if (secondList) {
    std::filesystem::create_directories("LISTS");
    fuzz::WriteFile("LISTS/NEW.BBS", other);
  }
  const std::string content = "the bytes of " + name;
  std::string onDisk = InCase(name, flags >> 5);
  if (fileThere) fuzz::WriteFile("ONE/" + onDisk, content);
  // Held files of the name and its first free names, in any case, and maybe NUKED before.
  std::vector<std::string> held;
  for (int i = 0; i < (Upper(name) == "NUKED" ? 0 : heldBefore % 4); ++i) {
    held.push_back(InCase(i == 0 ? name : HeldName(name, held), heldBefore >> 2));
    fuzz::WriteFile("HOLD/" + held.back(), "held before");
  }
  std::string nuked = nukedBefore % 3 == 0 ? "" : "X:\\OLD\\OLD.ZIP\r\nOLD.ZIP old\r\n";
  if (nukedBefore % 3 == 2) nuked += "\x1A after the mark";
  if (!nuked.empty()) fuzz::WriteFile("HOLD/NUKED", nuked);
  fuzz::WriteFile("AREAS.CFG",
                  secondList ? "AREA ONE\r\nAREA ./one LISTS\\NEW.BBS\r\n" : "AREA ONE\r\n");

  platform::HeadlessConsole console;
  RunOptions = RunOptionsRecord{};
  RunOptions.AreaListFile = "AREAS.CFG";
  RunOptions.ReportOnly = false;
  RunOptions.TempArea = action == Action::kHold ? "HOLD\\" : "";
  ResetRunTotals();
  PrepareRunFiles();
  Unwatched observer;
  BuildFileList(ReadAreaLines("AREAS.CFG"), observer);
  FileListLine file = ParseListLine(Upper(name) + " AA");
  const std::string newName = Upper(name) == "NEW1.ZIP" ? "NEW2.ZIP" : "NEW1.ZIP";
  if (action == Action::kRename) {
    RenameDupe(file, newName);
  } else {
    DeleteDupe(file);
  }

  std::vector<std::string> removed, ignored;
  std::string expected = list, expectedOther = other;
  bool listsChange = action != Action::kRename || fileThere;
  if (listsChange) {
    expected = action == Action::kRename ? Renamed(list, Upper(name), newName)
                                         : WithoutEntry(list, Upper(name), removed);
    expectedOther = action == Action::kRename ? Renamed(other, Upper(name), newName)
                                              : WithoutEntry(other, Upper(name), ignored);
  }
  Check(fuzz::ReadFile("ONE/FILES.BBS") == expected, "the list changes by the file's entry alone",
        input);
  if (secondList) {
    Check(fuzz::ReadFile("LISTS/NEW.BBS") == expectedOther,
          "every list of the folder changes alike", input);
  }
  for (const std::string& copy : held) {
    Check(fuzz::ReadFile("HOLD/" + copy) == "held before", "a held file is never replaced", input);
  }
  if (action == Action::kRename) {
    Check(!fileThere || fuzz::ReadFile("ONE/" + newName) == content, "the file has its new name",
          input);
    return 0;
  }
  Check(!std::filesystem::exists("ONE/" + onDisk), "the file has left its area", input);
  std::string expectedNuked = nuked;
  if (action == Action::kHold && fileThere) {
    std::string heldAs = HeldName(onDisk, held);
    Check(fuzz::ReadFile("HOLD/" + heldAs) == content, "the file is held whole under a free name",
          input);
    std::vector<std::string> record = {PathLine("ONE\\" + Upper(name), Upper(name), heldAs)};
    record.insert(record.end(), removed.begin(), removed.end());
    expectedNuked = Appended(nuked, record);
  }
  Check(fuzz::ReadFile("HOLD/NUKED") == expectedNuked,
        "NUKED gains exactly the record of a held file", input);
  return 0;
}
