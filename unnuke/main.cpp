/*
 * Entry point: hands the arguments to UnnukeMain and exits with its code.
 */
#include "platform/process.h"
#include "unnuke/program.h"

int main(int argc, char** argv) {
  platform::ExitProgram(UnnukeMain(argc, argv));
}
