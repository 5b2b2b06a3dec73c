#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/console_backend.h"
#include "platform/process.h"

namespace platform {

bool KeyPressed() {
  ConsoleFlush();
  return TheConsoleBackend().KeyWaiting();
}

uint8_t ReadKey() {
  FinishPendingLine();
  ConsoleFlush();
  ConsoleBackend& backend = TheConsoleBackend();
  while (!backend.WaitForKey(UINT64_MAX)) {
  }
  return backend.ReadKeyByte();
}

bool WaitForKey(uint64_t tick) {
  FinishPendingLine();
  ConsoleFlush();
  return TheConsoleBackend().WaitForKey(tick);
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
  return GetEnv("TWINCULL_NOMOUSE").empty() && TheConsoleBackend().OffersMouse();
}

void SetMouseReporting(bool on) {
  TheConsoleBackend().SetMouseReporting(on);
}

}  // namespace platform
