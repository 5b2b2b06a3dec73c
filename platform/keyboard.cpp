/*
 * Gives DOS-style key and mouse calls over the console backend; the key calls pass a stop point
 * and flush the console first, so the screen is current before any wait.
 */
#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/console_backend.h"
#include "platform/process.h"
#include "platform/stop_signals.h"

namespace platform {

// Each key the program reads comes at a point where it may stop.
bool KeyPressed() {
  StopPoint();
  ConsoleFlush();
  return TheConsoleBackend().KeyWaiting();
}

uint8_t ReadKey() {
  StopPoint();
  FinishPendingLine();
  ConsoleFlush();
  ConsoleBackend& backend = TheConsoleBackend();
  while (!backend.WaitForKey(UINT64_MAX)) StopPoint();
  return backend.ReadKeyByte();
}

bool WaitForKey(uint64_t tick) {
  StopPoint();
  FinishPendingLine();
  ConsoleFlush();
  bool keyWaiting = TheConsoleBackend().WaitForKey(tick);
  // Checked again because a stop signal may have been noted while this call was blocked.
  StopPoint();
  return keyWaiting;
}

bool KeyboardAttached() {
  return TheConsoleBackend().HasKeyboard();
}

MouseState CurrentMouse() {
  return TheConsoleBackend().Mouse();
}

uint8_t MouseButtonsDown() {
  return TheConsoleBackend().MouseButtonsDown();
}

bool MouseReportsOffered() {
  // A non-empty TWINCULL_NOMOUSE turns mouse reports off whatever the backend offers.
  return GetEnv("TWINCULL_NOMOUSE").empty() && TheConsoleBackend().OffersMouse();
}

void SetMouseReporting(bool on) {
  TheConsoleBackend().SetMouseReporting(on);
}

}  // namespace platform
