/*
 * Captures the window, cursor position and text attribute on construction and restores them on
 * destruction. The window is restored first, so the cursor position is then applied within that
 * window.
 */
#include "common/screen_guard.h"

#include "common/screen_areas.h"

ScreenStateGuard::ScreenStateGuard() : ScreenStateGuard(platform::CurrentWindow()) {}

ScreenStateGuard::ScreenStateGuard(const platform::WindowRect& window)
    : window_(window),
      column_(platform::WhereX()),
      row_(platform::WhereY()),
      attribute_(platform::TextAttr()) {}

ScreenStateGuard::~ScreenStateGuard() {
  if (platform::CurrentWindow() != window_) SetWindow(window_);
  platform::GotoXY(column_, row_);
  platform::SetTextAttr(attribute_);
}
