// A move to another file system whose later steps fail: the file stays where it was, and a
// copy that cannot be taken back is named.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/dos_errors.h"
#include "tests/support/fault_hook.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"
#include "unnuke/file_move.h"

namespace {

TEST(MoveWithoutReplacing, AcrossFileSystemsAFailedStepLeavesTheFileWhereItWas) {
  // The rename after the copy is made that fails (0 for none) and how many deletes fail, from
  // the first on; the note's subject and DOS error, whether the file is still held, whether
  // the area has a copy and whether the scratch copy stays.
  using Left = std::tuple<std::string, int, bool, bool, bool>;
  const TestCase<std::tuple<int, int>, Left> cases[] = {
      // moved
      {{0, 0}, {"", 0, false, true, false}},
      // the copy takes no name
      {{1, 0},
       {"Unable to copy HOLD\\FOO.ZIP to ONE\\FOO.ZIP", dos::kAccessDenied, true, false, false}},
      // ...nor is erased
      {{1, 1},
       {"Unable to copy HOLD\\FOO.ZIP to ONE\\FOO.ZIP", dos::kAccessDenied, true, false, true}},
      // the file is not erased
      {{0, 1}, {"Unable to erase HOLD\\FOO.ZIP", dos::kAccessDenied, true, false, false}},
      // ...nor its copy
      {{0, 2},
       {"Unable to erase HOLD\\FOO.ZIP nor its copy ONE\\FOO.ZIP", dos::kAccessDenied, true, true,
        false}},
  };
  CheckTable(cases, [](int failedRename, int failedDeletes) {
    TempDir dir;
    dir.Write("HOLD/FOO.ZIP", "foo");
    dir.Write("ONE/FILES.BBS", "");
    int renames = 0, deletes = 0;
    OutcomeNote note;
    {
      ScopedFaultHook steps([&](std::string_view op) {
        // The first rename meets another file system; the second puts the copy in place.
        if (op == "rename" && ++renames == 1) return dos::kNotSameDevice;
        if (op == "rename" && failedRename && renames - 2 == failedRename) {
          return dos::kAccessDenied;
        }
        if (op == "delete" && ++deletes <= failedDeletes) return dos::kAccessDenied;
        return 0;
      });
      note = MoveWithoutReplacing("HOLD\\FOO.ZIP", "ONE\\FOO.ZIP");
    }
    if (dir.Exists("ONE/FOO.ZIP")) {
      EXPECT_EQ(dir.Read("ONE/FOO.ZIP"), "foo");
    }
    return Left{note.subject, note.dosError, dir.Exists("HOLD/FOO.ZIP"), dir.Exists("ONE/FOO.ZIP"),
                dir.Exists("ONE/$UNNUKE.TMP")};
  });
}

}  // namespace
