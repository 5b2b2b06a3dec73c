// A move to another file system whose later steps fail: the file stays where it was, and a
// copy that cannot be taken back is named.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos_errors.h"
#include "tests/support/fault_hook.h"
#include "tests/support/temp_dir.h"
#include "unnuke/file_move.h"

namespace {

TEST(MoveWithoutReplacing, AcrossFileSystemsAFailedStepLeavesTheFileWhereItWas) {
  struct {
    const char* name;
    int failedRename;   // of the renames after the copy is made, 0 for none
    int failedDeletes;  // this many deletes fail, from the first on
    const char* subject;
    bool copyStays, scratchStays;
  } cases[] = {
      {"moved", 0, 0, "", false, false},
      {"the copy takes no name", 1, 0, "Unable to copy HOLD\\FOO.ZIP to ONE\\FOO.ZIP", false,
       false},
      {"...nor is erased", 1, 1, "Unable to copy HOLD\\FOO.ZIP to ONE\\FOO.ZIP", false, true},
      {"the file is not erased", 0, 1, "Unable to erase HOLD\\FOO.ZIP", false, false},
      {"...nor its copy", 0, 2, "Unable to erase HOLD\\FOO.ZIP nor its copy ONE\\FOO.ZIP", true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("HOLD/FOO.ZIP", "foo");
    dir.Write("ONE/FILES.BBS", "");
    int renames = 0, deletes = 0;
    OutcomeNote note;
    {
      ScopedFaultHook steps([&](std::string_view op) {
        // The first rename meets another file system; the second puts the copy in place.
        if (op == "rename" && ++renames == 1) return dos::kNotSameDevice;
        if (op == "rename" && c.failedRename && renames - 2 == c.failedRename) {
          return dos::kAccessDenied;
        }
        if (op == "delete" && ++deletes <= c.failedDeletes) return dos::kAccessDenied;
        return 0;
      });
      note = MoveWithoutReplacing("HOLD\\FOO.ZIP", "ONE\\FOO.ZIP");
    }
    bool moved = *c.subject == '\0';
    EXPECT_EQ(note.subject, c.subject);
    EXPECT_EQ(note.dosError, moved ? 0 : dos::kAccessDenied);
    EXPECT_EQ(dir.Exists("HOLD/FOO.ZIP"), !moved);
    EXPECT_EQ(dir.Exists("ONE/FOO.ZIP"), moved || c.copyStays);
    EXPECT_EQ(dir.Exists("ONE/$UNNUKE.TMP"), c.scratchStays);
    if (dir.Exists("ONE/FOO.ZIP")) {
      EXPECT_EQ(dir.Read("ONE/FOO.ZIP"), "foo");
    }
  }
}

}  // namespace
