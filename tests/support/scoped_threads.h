// Sets TWINCULL_THREADS (unsets it for null) for as long as it lives, then gives back what was
// there: the suite may run on one thread throughout.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class ScopedThreads {
 public:
  explicit ScopedThreads(const char* count) {
    if (const char* given = getenv(kName)) kept_ = given;
    Set(count);
  }
  ~ScopedThreads() { Set(kept_ ? kept_->c_str() : nullptr); }
  ScopedThreads(const ScopedThreads&) = delete;
  ScopedThreads& operator=(const ScopedThreads&) = delete;

  void Set(const char* count) {
    if (count) {
      setenv(kName, count, 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "TWINCULL_THREADS";
  std::optional<std::string> kept_;
};
