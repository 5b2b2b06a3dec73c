// NUKED read by the shape of its lines: records are disjoint runs of lines that start with a
// path line, the list without none of them is the list itself byte for byte, without one it
// is shorter by that record's lines alone, and a record's own path as a pattern picks it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "twincull/removal/nuked_records.h"
#include "twincull/run/run_options.h"
#include "unnuke/record_patterns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::EnterScratchDirectory();
  fuzz::WriteFile("NUKED", bytes);
  RunOptions = RunOptionsRecord{};
  NukedList nuked = ReadNukedList();
  if (nuked.BytesWithout(nullptr) != bytes)
    fuzz::Fail("the list as read gives its bytes back", bytes);
  size_t next = 0;
  for (const NukedRecord& record : nuked.records) {
    if (record.firstLine < next || record.lineCount == 0 ||
        record.firstLine + record.lineCount > nuked.text.lines.size()) {
      fuzz::Fail("records are disjoint runs of the list's lines, in order", bytes);
    }
    next = record.firstLine + record.lineCount;
    if (!IsPathLine(nuked.text.lines[record.firstLine].text))
      fuzz::Fail("a record starts with a path line", bytes);
    size_t recordBytes = 0;
    for (size_t i = record.firstLine; i < next; ++i) {
      recordBytes += nuked.text.lines[i].text.size() + nuked.text.lines[i].ending.size();
    }
    if (nuked.BytesWithout(&record).size() != bytes.size() - recordBytes) {
      fuzz::Fail("leaving a record takes its lines and nothing else", bytes);
    }
    if (!MatchesPattern(record.path, record)) fuzz::Fail("a record's own path picks it", bytes);
  }
  return 0;
}
