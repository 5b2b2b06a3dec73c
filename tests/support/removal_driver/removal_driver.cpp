// Runs removals and renames through the library on a board whose run tables already stand in
// the working directory, so that the system tests can fail or kill the real operations.
// Usage: removal_driver [-hHOLDING\] [-lLOGFILE] [-rename] LINE...
#include <cstdio>
#include <string>

#include "twincull/filelist/file_list_line.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/show_outcome.h"

int main(int argc, char** argv) {
  RunOptions.ReportOnly = false;
  RunOptions.Interactive = false;
  bool rename = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument.starts_with("-h")) {
      RunOptions.TempArea = argument.substr(2);
    } else if (argument.starts_with("-l")) {
      RunOptions.LogFile = argument.substr(2);
    } else if (argument == "-rename") {
      rename = true;
    } else {
      FileListLine file = ParseListLine(argument);
      FileOutcome outcome = rename ? RenameWithoutAsking(file) : DeleteDupe(file);
      std::printf("%s: %s\n", argument.c_str(), ShowOutcome(outcome) ? "yes" : "no");
    }
  }
  return 0;
}
