#pragma once

// The whole program, from the banner to the exit code.
int UnnukeMain(int argc, char** argv);
