// Fails the file operations a test names, for as long as it lives; none fail afterwards.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dos_fs.h"

class ScopedFaultHook {
 public:
  // `fail` gets each operation's name ("open", "write", ...) and answers a DOS error, or 0.
  explicit ScopedFaultHook(std::function<int(std::string_view op)> fail) : fail_(std::move(fail)) {
    dos::SetFaultHook(Ask, this);
  }
  ~ScopedFaultHook() { dos::SetFaultHook(nullptr, nullptr); }
  ScopedFaultHook(const ScopedFaultHook&) = delete;
  ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;

 private:
  static int Ask(const char* op, void* self) {
    return static_cast<ScopedFaultHook*>(self)->fail_(op);
  }
  std::function<int(std::string_view)> fail_;
};
