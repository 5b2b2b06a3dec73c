// The rectangles the programs write in, in whole-screen columns and rows.
#pragma once

#include "platform/console.h"

inline constexpr platform::WindowRect kWholeScreen{1, 1, platform::kScreenColumns,
                                                   platform::kScreenRows};
// Rows 6-20, columns 2-77 of the progress screen: where a run writes its messages.
inline constexpr platform::WindowRect kMessageArea{2, 6, 77, 20};

inline void SetWindow(const platform::WindowRect& window) {
  platform::Window(window.left, window.top, window.right, window.bottom);
}
