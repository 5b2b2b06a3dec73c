/*
 * Tests Workers, which runs jobs handed to Add on Count threads. AwaitOldest waits for them in the
 * order they were added and rethrows a failed job's exception at that point. WorkerCount takes the
 * thread count from the environment value that ScopedThreads sets, or else from the machine.
 */
#include "platform/workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/scoped_threads.h"

namespace {

// Job 7 throws, but the jobs after it still run. Job i sums 0..1000i; for i = 2 that is
// 2000·2001/2 = 2001000.
TEST(Workers, JobsEndAwaitedInTheOrderHandedInAndTheirFailuresComeOutThere) {
  for (unsigned count : {1u, 4u}) {
    SCOPED_TRACE(count);
    platform::Workers workers(count);
    EXPECT_EQ(workers.Count(), count);
    std::vector<long> sums(40);
    for (size_t i = 0; i < sums.size(); ++i) {
      workers.Add([&sums, i] {
        if (i == 7) throw std::runtime_error("job 7");
        for (long n = 0; n <= static_cast<long>(i) * 1000; ++n) sums[i] += n;
      });
    }
    EXPECT_EQ(workers.Pending(), sums.size());
    for (size_t i = 0; i < sums.size(); ++i) {
      if (i == 7) {
        EXPECT_THROW(workers.AwaitOldest(), std::runtime_error);
        continue;
      }
      workers.AwaitOldest();
      long last = static_cast<long>(i) * 1000;
      EXPECT_EQ(sums[i], last * (last + 1) / 2) << i;
    }
    EXPECT_EQ(workers.Pending(), 0u);
  }
}

// Only "1" to "64" written without a leading zero count. Any other value, or none, falls back to
// the hardware thread count clamped to 1..8.
TEST(Workers, CountFromTheEnvironmentOrTheMachine) {
  ScopedThreads threads(nullptr);
  unsigned machine = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  EXPECT_EQ(platform::WorkerCount(), machine);
  const std::pair<const char*, unsigned> cases[] = {
      {"1", 1},        {"3", 3},        {"64", 64},    {"0", machine},   {"65", machine},
      {"-2", machine}, {"2x", machine}, {"", machine}, {"007", machine},
  };
  for (const auto& [asked, count] : cases) {
    threads.Set(asked);
    EXPECT_EQ(platform::WorkerCount(), count) << '"' << asked << '"';
  }
}

}  // namespace
