#pragma once

// Fills RunOptions from defaults, the configuration file and the command line.
void LoadOptions();
