#include "areagrab/program.h"

#include "areagrab/arguments.h"
#include "areagrab/banner.h"
#include "areagrab/ctl_reader.h"
#include "areagrab/grab_run.h"
#include "common/files.h"
#include "common/first_argument.h"
#include "common/screen.h"
#include "platform/process.h"

// A version request prints only the version. Otherwise the banner comes first, then the usage text
// when there are no arguments or help is asked for. In every other case the .CTL tree is read into
// the output file.
int AreagrabMain(int argc, char** argv) {
  platform::SetArguments(argc, argv);
  StartScreenLayer();
  const std::vector<std::string>& arguments = platform::Arguments();
  if (argc > 1 && IsVersionRequest(argv[1])) {
    areagrab::PrintVersion();
    return 0;
  }
  areagrab::PrintBanner();
  if (arguments.empty() || IsHelpRequest(argv[1])) {
    areagrab::PrintUsage();
    return 0;
  }
  GrabRun run;
  run.OutputFile = OutputFileName(arguments);
  ReadCtlFile(run, arguments[0]);
  // The closing blank line is written only when some area put out the header.
  if (run.HeaderWritten) AppendLine(run.OutputFile, "");
  return 0;
}
