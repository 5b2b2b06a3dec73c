/*
 * Runs jobs on a fixed pool of threads and returns them oldest first: Add queues a job, each
 * thread takes the oldest unstarted one, and AwaitOldest blocks until the front job is done,
 * removes it and rethrows what it threw. One mutex guards the deque and every job's flags. A count
 * of 1 starts no thread and runs each job inside Add.
 */
#include "platform/workers.h"

#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"

namespace platform {
namespace {

constexpr unsigned kMostByDefault = 8;
constexpr unsigned kMostAsked = 64;

struct Job {
  std::function<void()> work;
  bool started = false;
  bool done = false;
  std::exception_ptr thrown;
};

void Run(Job& job) {
  try {
    job.work();
  } catch (...) {
    job.thrown = std::current_exception();
  }
  job.work = nullptr;
}

}  // namespace

unsigned WorkerCount() {
  std::string asked = GetEnv("TWINCULL_THREADS");
  // One or two digits only, so atoi cannot overflow. Example: "12" gives 12; "0", "99" and "007"
  // give the default.
  if (!asked.empty() && asked.find_first_not_of("0123456789") == std::string::npos &&
      asked.size() <= 2) {
    unsigned count = static_cast<unsigned>(std::atoi(asked.c_str()));
    if (count >= 1 && count <= kMostAsked) return count;
  }
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostByDefault);
}

struct Workers::Shared {
  std::mutex lock;
  std::condition_variable jobAdded;
  std::condition_variable jobDone;
  // Oldest first; a job leaves when it is awaited.
  std::deque<std::unique_ptr<Job>> jobs;
  bool ending = false;
  std::vector<std::thread> threads;

  void Work() {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      auto next = std::find_if(jobs.begin(), jobs.end(), [](auto& job) { return !job->started; });
      if (next == jobs.end()) {
        // Honoured only once no unstarted job is left, so the destructor still lets queued jobs
        // run.
        if (ending) return;
        jobAdded.wait(held);
        continue;
      }
      Job& job = **next;
      job.started = true;
      // Unlocked while the job runs; its address stays put because the deque holds unique_ptrs and
      // AwaitOldest removes it only after done.
      held.unlock();
      Run(job);
      held.lock();
      job.done = true;
      jobDone.notify_all();
    }
  }
};

Workers::Workers(unsigned count)
    : count_(std::max(count, 1u)), shared_(std::make_unique<Shared>()) {
  if (count_ == 1) return;
  // The threads take no signal: the program's handlers run on its own thread only.
  sigset_t all;
  sigset_t kept;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &kept);
  for (unsigned i = 0; i < count_; ++i) shared_->threads.emplace_back([this] { shared_->Work(); });
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
}

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    shared_->ending = true;
  }
  shared_->jobAdded.notify_all();
  for (std::thread& thread : shared_->threads) thread.join();
}

void Workers::Add(std::function<void()> job) {
  auto added = std::make_unique<Job>();
  added->work = std::move(job);
  // Queued already done, so AwaitOldest returns and rethrows as it would for a pooled job.
  if (count_ == 1) {
    added->started = true;
    Run(*added);
    added->done = true;
    shared_->jobs.push_back(std::move(added));
    return;
  }
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    shared_->jobs.push_back(std::move(added));
  }
  shared_->jobAdded.notify_one();
}

void Workers::AwaitOldest() {
  std::unique_ptr<Job> oldest;
  {
    std::unique_lock<std::mutex> held(shared_->lock);
    if (shared_->jobs.empty()) return;
    // Waits on the front job only, so results come back in the order added even when later ones
    // finish first.
    shared_->jobDone.wait(held, [&] { return shared_->jobs.front()->done; });
    oldest = std::move(shared_->jobs.front());
    shared_->jobs.pop_front();
  }
  if (oldest->thrown) std::rethrow_exception(oldest->thrown);
}

size_t Workers::Pending() const {
  std::lock_guard<std::mutex> held(shared_->lock);
  return shared_->jobs.size();
}

}  // namespace platform
