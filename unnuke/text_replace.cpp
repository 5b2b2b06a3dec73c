#include "unnuke/text_replace.h"

#include "platform/dos_fs.h"
#include "platform/dos_replace.h"

int WriteScratch(const char* scratch, const std::string& bytes) {
  dos::File file;
  int error = file.Open(scratch, dos::File::Mode::kCreate);
  if (!error) error = file.Write(bytes.data(), bytes.size());
  int closeError = file.Close();
  return error ? error : closeError;
}

int ReplaceFromScratch(const ShortString& path, const char* scratch) {
  // As a removal replaces a list: its own bits stay, and through a link its target changes.
  dos::Replacement replacement;
  if (int error = replacement.Prepare(dos::Replacement::Kind::kList, path, scratch)) return error;
  return replacement.Commit();
}

int ReplaceText(const ShortString& path, const std::string& bytes, const char* scratch) {
  if (int error = WriteScratch(scratch, bytes)) return error;
  return ReplaceFromScratch(path, scratch);
}
