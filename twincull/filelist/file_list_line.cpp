#include "twincull/filelist/file_list_line.h"

#include <algorithm>

#include "common/strings.h"
#include "twincull/filelist/areas.h"

FileListLine ParseListLine(const ShortString& line) {
  FileListLine parsed;
  parsed.text = line;
  parsed.name = ListName(line);
  parsed.code = ListCode(line);
  parsed.area = AreaIndexOf(parsed.code);
  parsed.dir = AreaDirectory(parsed.area);
  parsed.path = parsed.dir + parsed.name;
  return parsed;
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
  return plain ? line.substr(space + 1) : WordN(line, 2);
}
