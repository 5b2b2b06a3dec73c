#include "twincull/ui/view_file.h"

#include "common/files.h"
#include "common/strings.h"
#include "platform/command.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"
#include "viewer/text_viewer.h"

namespace {

// The captured output of the view commands, in the working directory; erased after viewing.
constexpr char kViewOutput[] = "$VIEWIT.TMP";

// The up to three characters after the dot of the name part, in upper case.
ShortString ViewExtension(const ShortString& path) {
  ShortString name = FileNamePart(path);
  size_t dot = name.find('.');
  if (dot == ShortString::npos) return {};
  return UpperCase(name.substr(dot + 1, 3));
}

// Runs the VIEW rules for `extension` on the file named to the shell by `fileWord`, in the
// order of their lines; true when at least one ran.
bool RunViewRules(const ShortString& extension, const std::string& fileWord) {
  bool ran = false;
  for (const ViewRule& rule : RunOptions.ViewRules) {
    if (rule.extension != extension) continue;
    WriteLog("Executing " + rule.command);
    platform::RunCommandTailInto("/c " + rule.command + " " + fileWord, kViewOutput);
    ran = true;
  }
  return ran;
}

}  // namespace

void ViewFile(const ShortString& path) {
  ShortString extension = ViewExtension(path);
  WriteLog("View " + path + "(" + extension + ")");
  // A name without extension runs nothing (a rule could only name it as ""); a path with a blank
  // or a redirection character is never put into a command line.
  std::string fileWord;
  if (!extension.empty() && path.find_first_of(" <>|") == ShortString::npos) {
    fileWord = platform::ShellWordForFile(path);
  }
  if (!fileWord.empty() && RunViewRules(extension, fileWord)) {
    ViewTextFile(kViewOutput);
    EraseFile(kViewOutput);
  } else {
    ViewTextFile(path);
  }
}
