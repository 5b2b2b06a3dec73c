#pragma once

// The whole program, from the banner to the exit code.
int TwincullMain(int argc, char** argv);
