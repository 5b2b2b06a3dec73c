// The options screen: the run mode, the search criteria and the delete preference as marks that
// keys and clicks change, and the START button for one run after another.
#pragma once

// The runs that START begins; the program hands over its own.
struct OptionsRuns {
  void (*RunInteractive)();
  void (*RunNonInteractive)();
};

// Runs until the operator leaves with a confirmed ESC.
void OptionsDialog(const OptionsRuns& runs);
