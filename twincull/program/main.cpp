/*
 * Passes TwincullMain's answer to platform::ExitProgram as the exit code.
 */
#include "platform/process.h"
#include "twincull/program/program.h"

int main(int argc, char** argv) { platform::ExitProgram(TwincullMain(argc, argv)); }
