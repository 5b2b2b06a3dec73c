// The small dialogs and screens the other parts share.
#pragma once

#include "common/screen.h"
#include "common/short_string.h"

// The yes/no box under `title` (at most 20 characters); true for Y or y.
bool AreYouSure(const ShortString& title);
// "[PAUSED]" on the progress screen until the space bar.
void PauseBox();
// VersionText at column 31 of row 1, where every picture leaves room for it.
void StampVersion();
// A stored full-screen picture, with the version stamped on it.
void ShowPicture(const ScreenImage& image);
void ShowScanFrame();
// The key help until ENTER or a mouse button; the caller redraws its own screen.
void ShowKeyHelp();
