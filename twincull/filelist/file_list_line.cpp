/*
 * Takes file-list lines apart into FileListLine values, and builds such lines for files of a given
 * directory. A line's path and disk facts are made at the first question through mutable members.
 * ParseListLine clears them, so a reused value never answers with a former line's results.
 */
#include "twincull/filelist/file_list_line.h"

#include <algorithm>

#include "common/strings.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/areas.h"

FileListLine ParseListLine(const ShortString& line) {
  FileListLine parsed;
  ParseListLine(line, parsed);
  return parsed;
}

void ParseListLine(const ShortString& line, FileListLine& parsed) {
  // Assigned in place, so that a scan of a million lines reuses the same few buffers.
  parsed.text = line;
  // With no space, find gives npos and the whole line is the name.
  parsed.name.assign(line, 0, line.find(' '));
  parsed.code = ListCode(line);
  parsed.area = AreaIndexOf(parsed.code);
  // Reset so that a reused value asks its area's directory again, remakes its path and reads the
  // disk anew, as a fresh line would.
  parsed.directory_ = nullptr;
  parsed.pathMade_ = false;
  parsed.LookAgain();
}

FileListLine LineInDirectory(dos::Directory& directory, const ShortString& nameOnDisk,
                             const ShortString& code, int area) {
  FileListLine line;
  line.name = UpperCase(nameOnDisk);
  line.code = code;
  // An empty code, as for a file given by its path, leaves no trailing space: "A.ZIP", not "A.ZIP
  // ".
  line.text = code.empty() ? line.name : line.name + " " + code;
  line.area = area;
  line.directory_ = &directory;
  line.nameOnDisk_ = nameOnDisk;
  return line;
}

dos::Directory& FileListLine::Directory() const {
  return directory_ ? *directory_ : AreaDirectoryOnDisk(area);
}

const ShortString& FileListLine::Path() const {
  if (!pathMade_) MakePath(Dir());
  return path_;
}

void FileListLine::MakePath(const ShortString& dir) const {
  path_.assign(dir).append(NameOnDisk());
  pathMade_ = true;
}

const FileFacts& FileListLine::Facts() const {
  if (!facts_) facts_ = LookAtFile(Directory(), NameOnDisk(), notSpelled_);
  return *facts_;
}

ShortString ListName(const ShortString& line) {
  return line.substr(0, line.find(' '));
}

ShortString ListCode(const ShortString& line) {
  // A line as the file list writes it ("NAME CODE") needs no general word rule.
  size_t space = line.find(' ');
  bool plain = space != std::string::npos && space > 0 &&
               line.find(' ', space + 1) == std::string::npos &&
               std::none_of(line.begin(), line.end(), [](char c) {
                 auto byte = static_cast<unsigned char>(c);
                 return byte < 0x20 || byte == 0x7F || c == '"';
               });
  // Example: "A.ZIP 03" has one space, no control byte and no quote, so the code is "03". "A.ZIP
  // 03 X" has a second space and falls to WordN.
  return plain ? line.substr(space + 1) : WordN(line, 2);
}
