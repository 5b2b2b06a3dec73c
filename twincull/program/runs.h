#pragma once

// One unattended run over every area, with its progress screen.
void RunNonInteractive();
// One run in which the operator decides every pair.
void RunInteractive();
