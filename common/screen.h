// The screen layer: which video memory the console shows, the one screen save buffer, the
// cursor, stored pictures and the progress spinner.
#pragma once

#include <cstdint>

#include "platform/console.h"

// A stored full-screen picture in crunched form; its length is kept beside the bytes.
struct ScreenImage {
  const uint8_t* bytes;
  uint16_t length;
};

extern bool VideoIsColour;
extern uint16_t ScreenBuffer[platform::kScreenCells];
extern bool CursorVisible;

// Runs before the program's own code: the cursor counts as shown, then DetectVideo.
void StartScreenLayer();
void DetectVideo();
// Notes the cursor and copies the screen into ScreenBuffer.
void SaveScreen();
// Copies ScreenBuffer to the screen and puts the cursor back where SaveScreen found it.
void RestoreScreen();
void HideCursor();
void ShowCursor();
void ExpandScreenImage(const uint8_t* image, uint16_t length, uint16_t* destination);
// Expands a picture into ScreenBuffer and shows it; the first one takes the whole terminal.
void ShowScreenImage(const ScreenImage& image);
// The next mark of the turning spinner at the cursor, which stays on it.
void SpinProgress();
// Back as before the first call: no cursor place saved, the spinner at its start (tests).
void ResetScreenLayer();
