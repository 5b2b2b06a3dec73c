// The description-list reader: every name it puts in the file list is the first word of a
// list line that does not begin with a space, and no line gives more than one name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "common/strings.h"
#include "platform/headless_console.h"
#include "tests/fuzz/fuzz_support.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

// The names the list's lines may give: lines end at CR or LF, and 1Ah ends the text.
std::set<std::string> EntryNames(std::string_view list, size_t& lines) {
  list = list.substr(0, list.find('\x1A'));
  std::set<std::string> names;
  lines = 0;
  size_t from = 0;
  while (from < list.size()) {
    size_t end = list.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = list.size();
    std::string line(list.substr(from, end - from));
    ++lines;
    if (!line.empty() && line[0] != ' ') names.insert(FirstWord(UpperCase(line.substr(0, 12))));
    from = end + 1;
  }
  return names;
}

// Counts the files the reader says it listed.
class ListedCount final : public FileListObserver {
 public:
  void AreaStarted(const ShortString&) override {}
  void FileListed() override { ++listed; }
  void AreaRead(const OutcomeNote&) override {}
  size_t listed = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view list(reinterpret_cast<const char*>(data), size);
  fuzz::EnterScratchDirectory();
  std::filesystem::create_directories("D");
  fuzz::WriteFile("D/FILES.BBS", list);
  fuzz::WriteFile("AREAS.CFG", "AREA D\r\n");

  platform::HeadlessConsole console;
  RunOptions = RunOptionsRecord{};
  RunOptions.AreaListFile = "AREAS.CFG";
  ResetRunTotals();
  PrepareRunFiles();
  ListedCount observer;
  BuildFileList(ReadAreaLines("AREAS.CFG"), observer);

  size_t lines = 0;
  std::set<std::string> allowed = EntryNames(list, lines);
  std::string fileList = fuzz::ReadFile(kFileList);
  size_t entries = 0;
  for (size_t from = 0; from < fileList.size();) {
    size_t end = fileList.find("\r\n", from);
    if (end == std::string::npos) fuzz::Fail("every file-list line ends with CR LF", list);
    std::string line = fileList.substr(from, end - from);
    std::string name = line.substr(0, line.find(' '));
    if (line != name + " " + AreaCodeOf(0)) fuzz::Fail("a file-list line is a name and the area's code", list);
    if (name.empty() || name.size() > 12 || !allowed.count(name)) fuzz::Fail("a name comes from an entry line", list);
    ++entries;
    from = end + 2;
  }
  if (entries > lines || static_cast<size_t>(RunTotals.TotalFiles) != entries ||
      observer.listed != entries) {
    fuzz::Fail("one name at most per line, and each one counted", list);
  }
  return 0;
}
