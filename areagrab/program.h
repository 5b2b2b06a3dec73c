#pragma once

// The whole converter, from the banner to the exit code.
int AreagrabMain(int argc, char** argv);
