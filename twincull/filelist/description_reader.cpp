#include "twincull/filelist/description_reader.h"

#include "common/fatal.h"
#include "common/screen.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "platform/console.h"
#include "platform/console_backend.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/run/outcome_report.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_totals.h"

namespace {
constexpr size_t kFlushSize = 65536;

// The file list, opened once per area and appended to in large writes.
class FileListAppender {
 public:
  FileListAppender() {
    CheckIo(file_.Open(kFileList, dos::File::Mode::kWrite), "open", kFileList);
    uint64_t size = 0;
    CheckIo(file_.Size(size), "read", kFileList);
    CheckIo(file_.Seek(size), "seek", kFileList);
  }
  void Append(const ShortString& name, const ShortString& code) {
    pending_.append(name).append(1, ' ').append(code).append("\r\n");
    if (pending_.size() >= kFlushSize) Flush();
  }
  void Close() {
    Flush();
    CheckIo(file_.Close(), "close", kFileList);
  }

 private:
  void Flush() {
    CheckIo(file_.Write(pending_.data(), pending_.size()), "write", kFileList);
    pending_.clear();
  }
  dos::File file_;
  std::string pending_;
};
}  // namespace

bool ReadDescriptionList(const ShortString& directory, const ShortString& code) {
  int area = AreaIndexOf(code);
  ShortString areaDirectory = AddTrailingBackslash(directory);
  ShortString listPath = SelectArea(area, areaDirectory);
  // FILES.BBS is opened in the area's directory as found for the run; an alternate list by its path.
  dos::Directory& found = AreaDirectoryOnDisk(area);
  bool inArea = listPath == areaDirectory + kDefaultDescriptionList && found.DosPath() == areaDirectory;
  TextReader list;
  if (int error = inArea ? list.Open(found, kDefaultDescriptionList) : list.Open(listPath)) {
    // On the screen it follows the directory; as plain lines it is a line of its own.
    platform::FinishPendingLine();
    ReportNote(OutcomeNote::NoList(listPath, error));
    return false;
  }
  FileListAppender fileList;
  ShortString previousEntry;
  ShortString line;
  while (list.ReadLine(line, kNameField)) {
    ShortString start = UpperCase(line);
    if (!StartsInColumnOne(start) || start == previousEntry) continue;
    ShortString name = FirstWord(start);
    if (name.empty()) continue;
    fileList.Append(name, code);
    previousEntry = start;
    SpinProgress();
    ++RunTotals.TotalFiles;
  }
  platform::ConsoleWrite("\r");
  list.Close();
  fileList.Close();
  return true;
}
