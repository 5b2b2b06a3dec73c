// unnuke putting records back, against a model written from its rules: a board of two areas (one
// with an alternate list, maybe not made yet), a holding area with random held copies, a NUKED
// of random records (whole, cut short, without an entry, under another directory), files and
// entries already in the areas, random patterns, with or without -R. The model says which
// records come back; afterwards every file, list and NUKED must be as it says, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_console.h"
#include "tests/fuzz/fuzz_support.h"
#include "twincull/run/run_options.h"
#include "unnuke/program.h"

namespace {

namespace fs = std::filesystem;

// The input, read a byte at a time; 0 once it is used up.
class Bytes {
 public:
  explicit Bytes(std::string_view input) : input_(input) {}
  uint8_t Next() { return at_ < input_.size() ? static_cast<uint8_t>(input_[at_++]) : 0; }
  size_t Pick(size_t count) { return Next() % count; }
  // One time in `count`; never once the input is used up.
  bool Now(size_t count) { return Pick(count) == count - 1; }

 private:
  std::string_view input_;
  size_t at_ = 0;
};

std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  return text;
}

// The name in upper case, lower case, or with only its first letter lower.
std::string Spelled(const std::string& name, size_t how) {
  std::string spelled = name;
  for (size_t i = 0; i < spelled.size(); ++i) {
    bool lower = how == 1 || (how == 2 && i == 0);
    if (lower && spelled[i] >= 'A' && spelled[i] <= 'Z')
      spelled[i] = static_cast<char>(spelled[i] + 32);
  }
  return spelled;
}

const char* const kNames[] = {"FOO.ZIP", "BAR.ARJ", "DOOM19S.ZIP", "A.TXT", "README", "X1.EXE"};
constexpr size_t kNameCount = std::size(kNames);

// The two areas: AREA ONE (its list ONE/FILES.BBS) and AREA TWO LISTS\TWO.LST.
struct Area {
  const char* folder;
  const char* list;
};
constexpr Area kAreas[] = {{"ONE", "ONE/FILES.BBS"}, {"TWO", "LISTS/TWO.LST"}};

struct Record {
  std::string name;                 // upper case, as the path line has it
  int area = -1;                    // -1: a directory no AREA line names
  std::string directory;            // as the path line writes it
  std::vector<std::string> entry;   // its entry line and continuation lines
  bool entryNamesIt = false;        // the first entry line starts with its name
  std::optional<std::string> held;  // the held copy's spelling
  std::string bytes;                // the held copy's bytes
  size_t firstLine = 0, lineCount = 0;
};

struct List {
  bool exists = false;
  std::vector<std::string> lines;
  std::string ending = "\r\n";
  std::string tail;  // an end-of-text mark and what follows it
  std::string Bytes() const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + ending;
    return bytes + tail;
  }
  bool Lists(const std::string& name) const {
    for (const std::string& line : lines) {
      if (line.empty() || line[0] == ' ') continue;
      if (Upper(line.substr(0, line.find(' '))) == name) return true;
    }
    return false;
  }
};

struct Board {
  std::vector<Record> records;
  std::vector<std::pair<std::string, std::string>> nuked;  // every line of NUKED, with its end
  List lists[2];
  std::map<std::string, std::string> areaFiles[2];  // spelling on disk: bytes
  std::vector<std::string> patterns;
  bool reportOnly = false;
};

bool HasFile(const std::map<std::string, std::string>& files, const std::string& name) {
  for (const auto& [spelled, bytes] : files) {
    if (Upper(spelled) == name) return true;
  }
  return false;
}

Board MakeBoard(Bytes& in) {
  Board board;
  const char* kEnds[] = {"\r\n", "\n"};
  auto line = [&](const std::string& text) { board.nuked.push_back({text, kEnds[in.Pick(2)]}); };
  if (in.Now(4)) line("Records of the holding area");
  std::vector<bool> taken(kNameCount, false);
  size_t count = in.Pick(kNameCount + 1);
  for (size_t r = 0; r < count; ++r) {
    Record record;
    size_t pick = in.Pick(kNameCount);
    while (taken[pick]) pick = (pick + 1) % kNameCount;
    taken[pick] = true;
    record.name = kNames[pick];
    const char* kDirectories[] = {"ONE\\", "TWO\\", "one/", "C:\\ELSEWHERE\\"};
    size_t where = in.Pick(4);
    record.directory = kDirectories[where];
    record.area = where == 3 ? -1 : where == 1 ? 1 : 0;
    record.firstLine = board.nuked.size();
    line(record.directory + record.name);
    switch (in.Pick(5)) {
      case 1:  // the list had no entry for it
        break;
      case 2:  // cut short: the entry no longer names the file
        record.entry.push_back(record.name.substr(0, record.name.size() - 2) + "   cut");
        break;
      case 3:  // an indented line is no entry line
        record.entry.push_back(" " + record.name + " indented");
        break;
      default:
        record.entry.push_back(Spelled(record.name, in.Pick(3)) + "  the description");
        record.entryNamesIt = true;
        break;
    }
    if (!record.entry.empty()) {
      for (size_t more = in.Pick(3); more > 0; --more) {
        record.entry.push_back(in.Pick(2) ? " | more" : "+more");
      }
    }
    for (const std::string& text : record.entry) line(text);
    record.lineCount = board.nuked.size() - record.firstLine;
    // Lines of no record: after an entry a plain line ends it; after a path line, an empty one.
    if (!record.entry.empty() && in.Now(4)) line("a line of no record");
    if (record.entry.empty() && in.Now(4)) line("");
    if (!in.Now(5)) {
      record.held = Spelled(record.name, in.Pick(3));
      record.bytes = "held " + record.name + std::string(in.Pick(3), '!');
    }
    board.records.push_back(record);
  }
  // A last line without its end.
  if (!board.nuked.empty() && in.Now(4)) board.nuked.back().second = "";
  for (int a = 0; a < 2; ++a) {
    List& list = board.lists[a];
    list.exists = a == 0 || !in.Now(3);
    if (!list.exists) continue;
    list.ending = kEnds[in.Pick(2)];
    list.lines.push_back("OLD.ZIP      an old one");
    for (const char* name : kNames) {
      if (in.Now(8)) list.lines.push_back(Spelled(name, in.Pick(3)) + " listed");
    }
    if (in.Now(4)) list.tail = "\x1A after the end";
  }
  for (int a = 0; a < 2; ++a) {
    for (const char* name : kNames) {
      if (in.Now(8)) board.areaFiles[a][Spelled(name, in.Pick(3))] = "already there";
    }
  }
  const char* kForms[] = {"*.*", "%N", "*.ZIP", "ONE\\*.*", "two/", "%D%N", "%n"};
  for (size_t p = 1 + in.Pick(2); p > 0; --p) {
    std::string form = kForms[in.Pick(std::size(kForms))];
    std::string name = kNames[in.Pick(kNameCount)];
    if (form == "%N") form = name;
    if (form == "%n") form = Spelled(name, 1);
    if (form == "%D%N") form = (in.Pick(2) ? "ONE\\" : "TWO\\") + name;
    board.patterns.push_back(form);
  }
  board.reportOnly = in.Now(4);
  return board;
}

// Directories written alike: in any case, "\\" and "/" alike, with a separator at the end.
std::string Folded(std::string directory) {
  directory = Upper(directory);
  for (char& c : directory) c = c == '/' ? '\\' : c;
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

std::string Extension(const std::string& name) {
  size_t dot = name.find('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// A pattern's directory must be the record's; its name is *.*, *.EXT, or the name itself.
bool Matches(const std::string& pattern, const Record& record) {
  size_t cut = pattern.find_last_of("\\/");
  std::string directory = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  if (!directory.empty() && Folded(directory) != Folded(record.directory)) return false;
  if (name.empty()) return !directory.empty();
  if (name == "*.*") return true;
  if (name.starts_with("*.")) return Upper(Extension(record.name)) == Upper(name.substr(2));
  return Upper(name) == record.name;
}

// Put back only whole: its entry names it, its copy is held, an AREA line names its directory,
// nothing of its name is there, and its list does not list it yet.
bool Restorable(const Board& board, const Record& record) {
  if (!record.entry.empty() && !record.entryNamesIt) return false;
  if (!record.held || record.area < 0) return false;
  if (HasFile(board.areaFiles[record.area], record.name)) return false;
  const List& list = board.lists[record.area];
  return record.entry.empty() || !list.exists || !list.Lists(record.name);
}

// The spelling the held copy kept; a copy held in upper case takes its entry's.
std::string RestoredSpelling(const Record& record) {
  if (*record.held != record.name) return *record.held;
  if (record.entry.empty()) return record.name;
  return record.entry.front().substr(0, record.entry.front().find(' '));
}

void WriteBoard(const Board& board) {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  for (const char* folder : {"ONE", "TWO", "LISTS", "HOLD"}) fs::create_directory(folder);
  fuzz::WriteFile("TWINCULL.CFG", "TEMPAREA HOLD\r\nAREA ONE\r\nAREA TWO LISTS\\TWO.LST\r\n");
  std::string nuked;
  for (const auto& [text, end] : board.nuked) nuked += text + end;
  if (!nuked.empty()) fuzz::WriteFile("HOLD/NUKED", nuked);
  for (const Record& record : board.records) {
    if (record.held) fuzz::WriteFile("HOLD/" + *record.held, record.bytes);
  }
  for (int a = 0; a < 2; ++a) {
    if (board.lists[a].exists) fuzz::WriteFile(kAreas[a].list, board.lists[a].Bytes());
    for (const auto& [name, bytes] : board.areaFiles[a])
      fuzz::WriteFile(std::string(kAreas[a].folder) + "/" + name, bytes);
  }
}

// Every file below the working directory but the options file, with its bytes.
std::map<std::string, std::string> FilesThere() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    std::string path = fs::relative(entry.path(), ".").string();
    if (entry.is_regular_file() && path != "TWINCULL.CFG") files[path] = fuzz::ReadFile(path);
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Bytes in(input);
  Board board = MakeBoard(in);
  fuzz::EnterScratchDirectory();
  unsetenv("TWINCULL_DRIVE_C");
  WriteBoard(board);

  // What the model says. First (not with -R) what a stopped program left is finished: a record
  // whose file is in its area and not held leaves NUKED, its entry put back at its list's end
  // when the list has none for it; one whose entry would name nothing stays.
  std::vector<bool> leaves(board.nuked.size(), false);
  std::vector<bool> finished(board.records.size(), false);
  for (size_t r = 0; r < board.records.size() && !board.reportOnly; ++r) {
    const Record& record = board.records[r];
    if (record.held || record.area < 0 || !HasFile(board.areaFiles[record.area], record.name))
      continue;
    if (!record.entry.empty() && !record.entryNamesIt) continue;
    List& list = board.lists[record.area];
    if (!record.entry.empty() && !(list.exists && list.Lists(record.name))) {
      list.exists = true;
      list.lines.insert(list.lines.end(), record.entry.begin(), record.entry.end());
    }
    finished[r] = true;
    for (size_t i = 0; i < record.lineCount; ++i) leaves[record.firstLine + i] = true;
  }
  // Then which records come back, and everything afterwards.
  std::vector<std::string> said;
  int restored = 0, skipped = 0;
  Board after = board;
  for (size_t r = 0; r < board.records.size(); ++r) {
    const Record& record = board.records[r];
    if (finished[r]) continue;
    bool matched = false;
    for (const std::string& pattern : board.patterns) matched = matched || Matches(pattern, record);
    if (!matched) continue;
    std::string path = record.directory + record.name;
    if (!Restorable(board, record)) {
      said.push_back("Skipped: " + path + ": ");
      ++skipped;
      continue;
    }
    ++restored;
    said.push_back((board.reportOnly ? "Would restore: " : "Restoring: ") + path);
    if (board.reportOnly) continue;
    after.records[r].held.reset();
    after.areaFiles[record.area][RestoredSpelling(record)] = record.bytes;
    List& list = after.lists[record.area];
    if (!record.entry.empty()) {
      list.exists = true;
      list.lines.insert(list.lines.end(), record.entry.begin(), record.entry.end());
    }
    for (size_t i = 0; i < record.lineCount; ++i) leaves[record.firstLine + i] = true;
  }
  std::map<std::string, std::string> expected;
  std::string nuked;
  for (size_t i = 0; i < board.nuked.size(); ++i) {
    if (!leaves[i]) nuked += board.nuked[i].first + board.nuked[i].second;
  }
  if (!nuked.empty()) expected["HOLD/NUKED"] = nuked;
  for (const Record& record : after.records) {
    if (record.held) expected["HOLD/" + *record.held] = record.bytes;
  }
  for (int a = 0; a < 2; ++a) {
    if (after.lists[a].exists) expected[kAreas[a].list] = after.lists[a].Bytes();
    for (const auto& [name, bytes] : after.areaFiles[a])
      expected[std::string(kAreas[a].folder) + "/" + name] = bytes;
  }
  std::string summary = std::to_string(restored) +
                        (board.reportOnly ? " would be restored, " : " restored, ") +
                        std::to_string(skipped) + " skipped.";

  std::vector<std::string> arguments{"unnuke"};
  if (board.reportOnly) arguments.push_back("-R");
  arguments.insert(arguments.end(), board.patterns.begin(), board.patterns.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  RunOptions = RunOptionsRecord{};
  platform::HeadlessConsole console;
  int result = -1;
  std::optional<int> stopped =
      fuzz::ExitCodeOf([&] { result = UnnukeMain(static_cast<int>(argv.size()), argv.data()); });
  if (stopped || result != 0) fuzz::Fail("a restore ends with exit code 0", input);

  const std::vector<std::string>& lines = console.PlainLines();
  if (lines.empty() || lines.back() != summary) fuzz::Fail("the totals are the model's", input);
  std::vector<std::string> told;
  for (const std::string& line : lines) {
    for (const std::string& start : {"Skipped: ", "Restoring: ", "Would restore: "}) {
      if (line.starts_with(start)) told.push_back(line);
    }
  }
  bool same = told.size() == said.size();
  for (size_t i = 0; same && i < told.size(); ++i) same = told[i].starts_with(said[i]);
  if (!same) fuzz::Fail("each record matched is restored or skipped as the model says", input);
  if (FilesThere() != expected) fuzz::Fail("the board afterwards is the model's", input);
  return 0;
}
