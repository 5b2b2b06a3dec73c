/*
 * Walks a Maximus .CTL file line by line and reads each INCLUDE file where it appears, so areas
 * come out in file order, depth first. CtlReader keeps the chain of files being read, which lets
 * it refuse include loops and over-deep nesting before opening another file. An AREA or FILEAREA
 * line starts a block that runs to its END line. The block's DOWNLOAD and FILELIST values then go
 * to WriteArea. Any failure to open a file stops the program through StopOnBadInput.
 */
#include "areagrab/ctl_reader.h"

#include <memory>
#include <string>
#include <vector>

#include "areagrab/area_line.h"
#include "areagrab/ctl_line.h"
#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "platform/console.h"
#include "platform/dos_errors.h"
#include "platform/dos_fs.h"

namespace {

// Each level holds an open file and its buffer; a deeper chain is surely a mistake.
constexpr size_t kMaxOpenFiles = 16;

[[noreturn]] void StopOpening(const ShortString& fileName, const std::string& reason) {
  StopOnBadInput("Error opening \"" + fileName + "\"... " + reason);
}

bool ReadCtlLine(TextReader& reader, ShortString& line) {
  ShortString raw;
  if (!reader.ReadLine(raw)) return false;
  line = CtlLine(raw);
  return true;
}

// A second word of CHANGE, DATA or INDEX marks some other AREA/FILEAREA statement, so "FILEAREA
// DATA x" is passed over rather than read as a block.
bool IsAreaStart(const ShortString& line) {
  ShortString keyword = FirstWord(line);
  if (keyword != "AREA" && keyword != "FILEAREA") return false;
  ShortString kind = WordN(line, 2);
  return kind != "CHANGE" && kind != "DATA" && kind != "INDEX";
}

bool IsAreaEnd(const ShortString& line) {
  ShortString kind = WordN(line, 2);
  return FirstWord(line) == "END" && (kind == "AREA" || kind == "FILEAREA");
}

class CtlReader {
 public:
  explicit CtlReader(GrabRun& run) : run_(run) {}
  void ReadFile(const ShortString& fileName);

 private:
  void CheckIncludeChain(const ShortString& fileName) const;
  void ReadAreaBlock(TextReader& reader);

  GrabRun& run_;
  std::vector<ShortString> openFiles_;
};

// The name is pushed only after the checks and the open succeed, and it is popped after the loop,
// so openFiles_ always holds the chain of files being read right now.
void CtlReader::ReadFile(const ShortString& fileName) {
  if (!FileExists(fileName)) StopOpening(fileName, "Are you in your Maximus directory?");
  CheckIncludeChain(fileName);
  auto reader = std::make_unique<TextReader>();
  if (int error = reader->Open(fileName)) {
    StopOpening(fileName, std::string(dos::LastHostErrorText()) + " (DOS error " + std::to_string(error) + ").");
  }
  platform::ConsoleWriteLine("Opening \"" + fileName + "\"...");
  openFiles_.push_back(fileName);
  ShortString line;
  while (ReadCtlLine(*reader, line)) {
    if (FirstWord(line) == "INCLUDE") {
      // The included file is read whole before this file's next line.
      ReadFile(WordN(line, 2));
    } else if (IsAreaStart(line)) {
      ReadAreaBlock(*reader);
    }
  }
  openFiles_.pop_back();
  reader->Close();
}

void CtlReader::CheckIncludeChain(const ShortString& fileName) const {
  for (const ShortString& open : openFiles_) {
    if (dos::SameFile(open, fileName))
      StopOpening(fileName, "It is already open (an INCLUDE loop).");
  }
  // With 16 names already in the chain, a 17th file is refused.
  if (openFiles_.size() >= kMaxOpenFiles) {
    StopOpening(fileName, "INCLUDE files nest deeper than " + std::to_string(kMaxOpenFiles) + ".");
  }
}

// A block without its END line runs to the end of its file.
void CtlReader::ReadAreaBlock(TextReader& reader) {
  ShortString download, fileList, line;
  // A later DOWNLOAD or FILELIST line overwrites an earlier one. INCLUDE lines inside a block are
  // not followed. A block with no DOWNLOAD line writes nothing, because WriteArea returns on an
  // empty directory.
  while (ReadCtlLine(reader, line) && !IsAreaEnd(line)) {
    ShortString keyword = FirstWord(line);
    if (keyword == "DOWNLOAD") {
      download = WordN(line, 2);
    } else if (keyword == "FILELIST") {
      fileList = WordN(line, 2);
    }
  }
  WriteArea(run_, download, fileList);
}

}  // namespace

void ReadCtlFile(GrabRun& run, const ShortString& fileName) {
  // A fresh reader is made for each call, so each call starts with an empty chain.
  CtlReader(run).ReadFile(fileName);
}
