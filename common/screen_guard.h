// Gives the output window, the cursor and the text attribute back as a scope found them.
#pragma once

#include <cstdint>

#include "platform/console.h"

class ScreenStateGuard {
 public:
  ScreenStateGuard();
  // Gives back `window` instead of the window found, with the cursor found placed in it.
  explicit ScreenStateGuard(const platform::WindowRect& window);
  ~ScreenStateGuard();
  ScreenStateGuard(const ScreenStateGuard&) = delete;
  ScreenStateGuard& operator=(const ScreenStateGuard&) = delete;

 private:
  platform::WindowRect window_;
  int column_, row_;
  uint8_t attribute_;
};
