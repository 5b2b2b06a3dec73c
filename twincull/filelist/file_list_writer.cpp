/*
 * Collects file-list lines in one static buffer and writes them to $FILES.TMP in large pieces. The
 * file is opened for append at the first line, and flushed and closed by CloseFileList.
 */
#include "twincull/filelist/file_list_writer.h"

#include <string>

#include "common/fatal.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/run_files.h"

namespace {

constexpr size_t kWriteSize = 65536;

struct FileListFile {
  dos::File file;
  std::string pending;
};

FileListFile& List() {
  static FileListFile list;
  return list;
}

void WritePending(FileListFile& list) {
  CheckIo(list.file.Write(list.pending.data(), list.pending.size()), "write", kFileList);
  list.pending.clear();
}

}  // namespace

void AppendToFileList(const ShortString& name, const ShortString& code) {
  FileListFile& list = List();
  if (!list.file.IsOpen()) CheckIo(list.file.Open(kFileList, dos::File::Mode::kAppend), "open", kFileList);
  list.pending.append(name).append(1, ' ').append(code).append("\r\n");
  // Writes once 65536 bytes are pending, so each write but the last carries at least that much.
  if (list.pending.size() >= kWriteSize) WritePending(list);
}

void CloseFileList() {
  FileListFile& list = List();
  // No line was appended, so there is nothing to flush or close.
  if (!list.file.IsOpen()) return;
  WritePending(list);
  CheckIo(list.file.Close(), "close", kFileList);
}
