#include "platform/dos_replace.h"

#include <gtest/gtest.h>

#include "common/dates.h"
#include "platform/dos_fs.h"
#include "tests/support/temp_dir.h"

namespace {

// A held copy is the file as it was, its date stamp included, whether or not it replaces one.
TEST(ReplaceWithCopy, TheCopyKeepsTheDateStampOfItsSource) {
  TempDir dir;
  dir.Write("ONE/FOO.ZIP", "the file");
  dir.Write("HOLD/FOO.ZIP", "an older held copy");
  SetFileDate(dir.path() / "ONE/FOO.ZIP", 1996, 3, 9);
  SetFileDate(dir.path() / "HOLD/FOO.ZIP", 2020, 1, 1);
  for (const char* held : {"HOLD\\FOO.ZIP", "HOLD\\NEW.ZIP"}) {
    ASSERT_EQ(dos::ReplaceWithCopy(held, "ONE\\FOO.ZIP"), dos::kOk) << held;
    dos::DirEntry source, copy;
    ASSERT_EQ(dos::GetEntry("ONE\\FOO.ZIP", source), dos::kOk);
    ASSERT_EQ(dos::GetEntry(held, copy), dos::kOk);
    EXPECT_EQ(FileDateText(held), "03-09-1996") << held;
    EXPECT_EQ(copy.date, source.date) << held;
    EXPECT_EQ(copy.time, source.time) << held;
  }
}

}  // namespace
