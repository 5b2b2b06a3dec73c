// The list rewrite: after KillDesc, the list is its old bytes less exactly the file's entry line
// and the continuation lines below it, or unchanged when it has no entry for the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/strings.h"
#include "platform/headless_console.h"
#include "tests/fuzz/fuzz_support.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/run_files.h"
#include "twincull/removal/continuation.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

struct RawLine {
  std::string text;
  size_t start = 0, end = 0;  // bytes of the line with its line end
};

// Lines end at CR (an LF right after it belongs to it) or at a lone LF; 1Ah ends the text.
std::vector<RawLine> Lines(std::string_view list) {
  std::vector<RawLine> lines;
  size_t textEnd = std::min(list.find('\x1A'), list.size());
  size_t at = 0;
  while (at < textEnd) {
    size_t stop = std::min(list.find_first_of("\r\n", at), textEnd);
    RawLine line{std::string(list.substr(at, stop - at)), at, stop};
    if (stop < textEnd) {
      line.end = stop + 1;
      if (list[stop] == '\r' && stop + 1 < textEnd && list[stop + 1] == '\n') line.end = stop + 2;
    }
    lines.push_back(line);
    at = line.end;
  }
  return lines;
}

// Where the entry of `name` and its continuation lines stand, by the entry rules; npos: none.
std::pair<size_t, size_t> EntrySpan(std::string_view list, const std::string& name) {
  std::vector<RawLine> lines = Lines(list);
  size_t entry = lines.size();
  for (bool exact : {true, false}) {
    for (size_t i = 0; i < lines.size() && entry == lines.size(); ++i) {
      if (!StartsInColumnOne(lines[i].text)) continue;
      ShortString word = FirstWord(Short(lines[i].text));
      if (exact ? word == name : UpperCase(word) == UpperCase(name)) entry = i;
    }
  }
  if (entry == lines.size()) return {std::string_view::npos, 0};
  size_t last = entry + 1;
  while (last < lines.size() && IsContinuationLine(Short(lines[last].text))) ++last;
  return {lines[entry].start, lines[last - 1].end};
}

class Unwatched final : public FileListObserver {
 public:
  void AreaStarted(const ShortString&) override {}
  void FileListed() override {}
  void AreaRead(const OutcomeNote&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view list(reinterpret_cast<const char*>(data), size);
  fuzz::EnterScratchDirectory();
  std::filesystem::remove_all("ONE");
  std::filesystem::create_directories("ONE");
  fuzz::WriteFile("ONE/FILES.BBS", list);
  fuzz::WriteFile("AREAS.CFG", "AREA ONE\r\n");

  platform::HeadlessConsole console;
  RunOptions = RunOptionsRecord{};
  RunOptions.AreaListFile = "AREAS.CFG";
  RunOptions.ReportOnly = false;
  ResetRunTotals();
  PrepareRunFiles();
  Unwatched observer;
  BuildFileList(ReadAreaLines("AREAS.CFG"), observer);

  ListRewrite rewrite = KillDesc(ParseListLine("FOO.ZIP AA"));
  if (!rewrite.Failed() && rewrite.ListRead()) rewrite.PutInPlace();
  std::string after = fuzz::ReadFile("ONE/FILES.BBS");

  auto [from, to] = EntrySpan(list, "FOO.ZIP");
  std::string expected(list);
  if (from != std::string_view::npos) expected.erase(from, to - from);
  if (after != expected) fuzz::Fail("the list loses exactly the entry and its continuation lines", list);
  return 0;
}
