// The exclusive lock: one holder at a time, whose id the others read; a file left by a holder
// that ended locks nobody out; letting go erases the file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_errors.h"
#include "platform/dos_lock.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ExclusiveLock, OneHolderAtATimeAndTheOthersLearnWho) {
  TempDir dir;
  const uint64_t self = static_cast<uint64_t>(getpid());
  dos::ExclusiveLock first, second;
  uint64_t holder = 7;
  ASSERT_EQ(first.Take("$RUN.LCK", holder), dos::kOk);
  EXPECT_EQ(holder, 0u);
  EXPECT_TRUE(first.Held());
  EXPECT_EQ(dir.Read("$RUN.LCK"), std::to_string(self) + "\r\n");
  // Another open of the file, in any case of its name, is another would-be holder.
  EXPECT_EQ(second.Take("$run.lck", holder), dos::kSharingViolation);
  EXPECT_EQ(holder, self);
  EXPECT_STREQ(dos::LastHostErrorText(), ("locked by process " + std::to_string(self)).c_str());
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_FALSE(dir.Exists("$RUN.LCK"));
  EXPECT_EQ(second.Take("$RUN.LCK", holder), dos::kOk);
  EXPECT_EQ(first.Take("$RUN.LCK", holder), dos::kSharingViolation);
}

TEST(ExclusiveLock, AFileLeftByAnEndedHolderIsTakenOverAndAMissingFolderSaysSo) {
  TempDir dir;
  dir.Write("$RUN.LCK", "4242\r\n");
  dos::ExclusiveLock lock;
  uint64_t holder = 0;
  ASSERT_EQ(lock.Take("$RUN.LCK", holder), dos::kOk);
  EXPECT_EQ(dir.Read("$RUN.LCK"), std::to_string(getpid()) + "\r\n");
  dos::ExclusiveLock elsewhere;
  EXPECT_EQ(elsewhere.Take("NOWHERE\\$RUN.LCK", holder), dos::kPathNotFound);
  EXPECT_FALSE(elsewhere.Held());
}

}  // namespace
