// The program's only threads: a few workers that run jobs handed to them, each job's end awaited
// in the order the jobs were handed in. A job works on what it was given and nothing else: no
// file, screen, setting or counter of the program.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

// How many jobs run at once: TWINCULL_THREADS (1 to 64), else the machine's processors, at most 8.
unsigned WorkerCount();

class Workers {
 public:
  // With a count of 1 there is no thread: each job runs as it is handed in.
  explicit Workers(unsigned count = WorkerCount());
  // Waits for the jobs handed in, then ends the threads.
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  unsigned Count() const { return count_; }
  void Add(std::function<void()> job);
  // Waits for the end of the oldest job not awaited yet; what it threw is thrown here.
  void AwaitOldest();
  // Jobs handed in and not awaited yet.
  size_t Pending() const;

 private:
  struct Shared;
  unsigned count_;
  std::unique_ptr<Shared> shared_;
};

}  // namespace platform
