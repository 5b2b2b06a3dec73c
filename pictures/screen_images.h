// The stored full-screen pictures, made at build time from the sources beside this file.
#pragma once

#include "common/screen.h"

extern const ScreenImage ProgressScreen;
extern const ScreenImage ScanFrame;
extern const ScreenImage KeyHelpScreen;
extern const ScreenImage OptionsScreen;
extern const ScreenImage OptionsHelpScreen;
