#include "areagrab/program.h"
#include "platform/process.h"

// Runs the converter and passes its result to platform::ExitProgram as the exit code.
int main(int argc, char** argv) {
  platform::ExitProgram(AreagrabMain(argc, argv));
}
