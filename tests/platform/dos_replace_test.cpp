#include "platform/dos_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/dates.h"
#include "platform/dos_fs.h"
#include "tests/support/scoped_threads.h"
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

// The copies left beside many lists are found as each list alone finds them, in the lists' order,
// on one thread or several: named by the list's own folder, or through a symbolic link by the
// folder of the file it names; a name of another length is no copy.
TEST(LeftCopies, ManyListsAtOnceFindWhatEachFindsAlone) {
  TempDir dir;
  for (const char* file :
       {"ONE/FILES.BBS", "ONE/$$TWINCULL-abcdef", "ONE/$$TWINCULL-ABCDEF", "ONE/$$TWINCULL-abcdefg",
        "ONE/$$FILES.TMP", "TWO/FILES.BBS", "LISTS/SHARED.BBS", "LISTS/$$TWINCULL-123456"}) {
    dir.Write(file, "");
  }
  std::filesystem::create_symlink("../LISTS/SHARED.BBS", dir.path() / "TWO/LINKED.BBS");
  const std::string linked =
      (std::filesystem::canonical(dir.path() / "LISTS") / "$$TWINCULL-123456").string();
  const std::vector<std::string> lists = {"ONE\\FILES.BBS", "TWO\\FILES.BBS", "GONE\\FILES.BBS",
                                          "TWO\\LINKED.BBS", "one\\OTHER.BBS"};
  const std::vector<std::vector<std::string>> expected = {
      {"ONE\\$$TWINCULL-ABCDEF", "ONE\\$$TWINCULL-abcdef"},
      {},
      {},
      {linked},
      {"one\\$$TWINCULL-ABCDEF", "one\\$$TWINCULL-abcdef"}};
  for (const char* threads : {"1", "4"}) {
    ScopedThreads scoped(threads);
    EXPECT_EQ(dos::LeftCopiesOfEach(dos::Replacement::Kind::kList, lists), expected) << threads;
  }
  for (size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(dos::LeftCopies(dos::Replacement::Kind::kList, lists[i]), expected[i]) << lists[i];
  }
}

}  // namespace
