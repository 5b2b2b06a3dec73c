#include "twincull/check/upload.h"

#include "common/strings.h"
#include "platform/dos_fs.h"

Upload::Upload(const std::string& given) : given_(given) {
  std::string name = FileNamePart(given);
  // "C:FOO.ZIP" is FOO.ZIP in the current folder of drive C, as the file operations read it.
  if (name.size() == given.size() && name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  directory_ = dos::Directory(given.substr(0, given.size() - name.size()));
  line_ = LineInDirectory(directory_, name, "", -1);
}

int Upload::Readable() {
  dos::File file;
  if (int error = directory_.OpenRead(line_.NameOnDisk(), file)) return error;
  return file.Close();
}
