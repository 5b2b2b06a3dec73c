#pragma once

// Blanks the screen and moves a message about until a key; everything comes back as it was.
void ScreenSaver();
