/*
 * Tests dos::Directory, which answers lookups of names inside one DOS directory path from a
 * listing of it, against dos::GetEntry on the whole path. The fixture maps drive C to a temporary
 * tree and builds a games folder whose host names differ in case from the DOS paths asked for. The
 * tests check that Entry agrees with the whole-path answer and that FoundFolder either agrees or
 * hands a miss back to EntryNotSpelled. They also check that a spelling on disk wins, and that
 * missing folders and drives give path and drive errors. Files and folders changed on disk after a
 * listing must still be followed.
 */
#include "platform/dos_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/found_file.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree: two zip files whose names differ in length and case, plus
// a subfolder holding one file.
class DirectoryTest : public ::testing::Test {
 protected:
  // Passing 1 to setenv overwrites any mapping left by an earlier test, so drive C always points
  // at this test's tree.
  DirectoryTest() {
    setenv("TWINCULL_DRIVE_C", dir.path().c_str(), 1);
    dir.Write("bbs/files/games/foo.zip", "foo");
    dir.Write("bbs/files/games/FOOBAR.ZIP", "foobar");
    dir.Write("bbs/files/games/sub/deep.txt", "deep");
  }
  // The destructor body runs before the TempDir member is destroyed, so the mapping is gone before
  // its folder is removed.
  ~DirectoryTest() override { unsetenv("TWINCULL_DRIVE_C"); }

  // Opens the name through the directory and reads it with a single call into 16 bytes, which
  // holds every fixture file. Each failing step returns its own marker string, so a mismatch shows
  // where the chain stopped.
  std::string Read(dos::Directory& games, const std::string& name) {
    dos::File file;
    if (games.OpenRead(name, file) != dos::kOk) return "(not opened)";
    char buffer[16];
    size_t got = 0;
    if (file.Read(buffer, sizeof buffer, got) != dos::kOk) return "(not read)";
    if (file.Close() != dos::kOk) return "(not closed)";
    return std::string(buffer, got);
  }

  TempDir dir;
};

TEST_F(DirectoryTest, FindsEachFileAsTheWholeDosPathWould) {
  // The mixed case and trailing backslash differ from the lowercase host folders, so every lookup
  // below also goes through case matching.
  dos::Directory games("C:\\Bbs\\FILES\\Games\\");
  ASSERT_EQ(games.Find(), dos::kOk);
  // Each name must give the same error as a lookup of DosPath() plus that name, and on success the
  // same name, size, attribute, date and id. The names cover a wrong case, a prefix-sharing name,
  // a missing file, a subfolder, a nested path and the parent.
  for (const char* name :
       {"foo.zip", "FOO.ZIP", "foobar.zip", "NOPE.ZIP", "SUB", "SUB\\DEEP.TXT", ".."}) {
    dos::DirEntry inDirectory, whole;
    int error = games.Entry(name, inDirectory);
    EXPECT_EQ(error, dos::GetEntry(games.DosPath() + name, whole)) << name;
    if (error) continue;
    EXPECT_EQ(inDirectory.name, whole.name) << name;
    EXPECT_EQ(inDirectory.size, whole.size) << name;
    EXPECT_EQ(inDirectory.attr, whole.attr) << name;
    EXPECT_EQ(inDirectory.date, whole.date) << name;
    EXPECT_EQ(inDirectory.id, whole.id) << name;
  }
  dos::DirEntry self, searched;
  // Self describes the folder as its parent lists it: its name on disk, the directory attribute,
  // and the id a whole-path lookup of the folder reports.
  ASSERT_EQ(games.Self(self), dos::kOk);
  ASSERT_EQ(dos::GetEntry("C:\\Bbs\\FILES\\Games", searched), dos::kOk);
  EXPECT_EQ(self.name, "games");
  EXPECT_EQ(self.attr, dos::kAttrDirectory);
  EXPECT_EQ(self.id, searched.id);
  dos::Directory root("C:\\");
  EXPECT_EQ(root.Self(self), dos::kFileNotFound) << "no directory lists a root";
  EXPECT_EQ(Read(games, "FOO.ZIP"), "foo");
  EXPECT_EQ(Read(games, "FOOBAR.ZIP"), "foobar");
  // A nested name written with forward slashes also opens through the directory.
  EXPECT_EQ(Read(games, "sub/deep.txt"), "deep");
  EXPECT_EQ(Read(games, "NOPE.ZIP"), "(not opened)");
}

TEST_F(DirectoryTest, ALookFromAnotherThreadAnswersWhatEntryWouldOrLeavesTheRestToIt) {
  dos::Directory games("C:\\Bbs\\FILES\\Games\\");
  // Before Find, a FoundFolder built from the directory knows no file at all.
  EXPECT_FALSE(dos::FoundFolder(games).File("foo.zip").Known()) << "a folder not found names none";
  ASSERT_EQ(games.Find(), dos::kOk);
  dos::FoundFolder folder(games);
  auto file = [&](const char* name) { return folder.File(name); };
  for (const char* name : {"foo.zip", "FOO.ZIP", "FOOBAR.ZIP", "NOPE.ZIP", "SUB"}) {
    dos::DirEntry looked, entry;
    // Look either agrees with Entry on name and id, or misses with kFileNotFound and leaves the
    // answer to EntryNotSpelled. EntryNotSpelled must then give the same error as Entry and, on
    // success, the same id.
    int error = file(name).Look(looked);
    int expected = games.Entry(name, entry);
    if (error == dos::kOk) {
      EXPECT_EQ(expected, dos::kOk) << name;
      EXPECT_EQ(looked.name, entry.name) << name;
      EXPECT_EQ(looked.id, entry.id) << name;
      continue;
    }
    // Not there as spelled: the directory, told so, still finds another spelling.
    EXPECT_EQ(error, dos::kFileNotFound) << name;
    dos::DirEntry other;
    EXPECT_EQ(games.EntryNotSpelled(name, other), expected) << name;
    if (expected == dos::kOk) {
      EXPECT_EQ(other.id, entry.id) << name;
    }
  }
  // A nested path, a wildcard and a bare drive are not single names in this folder, so Known is
  // false for each.
  for (const char* name : {"SUB\\DEEP.TXT", "*.ZIP", "C:"})
    EXPECT_FALSE(file(name).Known()) << name;
  // SameBytes gives nullopt when either side cannot be compared, as with a path through a
  // subfolder or a missing file. Otherwise it compares content: foo2.zip, written after the folder
  // was made with the same bytes "foo", matches, and FOOBAR.ZIP does not.
  EXPECT_EQ(file("foo.zip").SameBytes(file("sub/../foo.zip")), std::nullopt);
  dir.Write("bbs/files/games/foo2.zip", "foo");
  EXPECT_EQ(file("foo.zip").SameBytes(file("foo2.zip")), true);
  EXPECT_EQ(file("foo.zip").SameBytes(file("FOOBAR.ZIP")), false);
  EXPECT_EQ(file("foo.zip").SameBytes(file("NOPE.ZIP")), std::nullopt);
}

TEST_F(DirectoryTest, OnceListedEachNameIsFoundInItsSpellingOnDisk) {
  // two.zip and Two.Zip differ only in case, so TWO.ZIP has no exact spelling; the table expects
  // Two.Zip, first in byte order because 'T' sorts before 't'.
  dir.Write("bbs/files/games/Mixed.Zip", "m");
  dir.Write("bbs/files/games/two.zip", "t");
  dir.Write("bbs/files/games/Two.Zip", "T");
  dos::Directory games("C:\\BBS\\FILES\\GAMES\\");
  dos::DirEntry entry;
  ASSERT_EQ(games.Entry("FIRST.MIS", entry), dos::kFileNotFound);  // the listing is read
  // A name asked for; the entry found (its name on disk), or why none is.
  const TestCase<std::string, std::string> cases[] = {
      {"FOO.ZIP", "foo.zip"}, {"MIXED.ZIP", "Mixed.Zip"}, {"FOOBAR.ZIP", "FOOBAR.ZIP"},
      {"TWO.ZIP", "Two.Zip"}, {"NONE.ZIP", "error 2"},    {"mixed.zip", "Mixed.Zip"},
  };
  // Errors are turned into text so that misses sit in the same table as names; NONE.ZIP gives 2,
  // the DOS file-not-found number.
  CheckTable(cases, [&](const std::string& name) {
    int error = games.Entry(name, entry);
    return error ? "error " + std::to_string(error) : entry.name;
  });
}

TEST_F(DirectoryTest, MissingDirectoriesAndDrivesAnswerAsPaths) {
  dos::DirEntry entry;
  dos::Directory missing("C:\\BBS\\NONE\\");
  // A missing folder reports kPathNotFound from both Find and Entry, never file-not-found.
  EXPECT_EQ(missing.Find(), dos::kPathNotFound);
  EXPECT_EQ(missing.Entry("FOO.ZIP", entry), dos::kPathNotFound);
  dos::Directory noDrive("Q:\\FILES\\");
  // Q has no drive mapping, so any name under it gives kInvalidDrive.
  EXPECT_EQ(noDrive.Entry("FOO.ZIP", entry), dos::kInvalidDrive);
  // Made after the first look, it is found at the next use.
  dir.Write("bbs/none/FOO.ZIP", "late");
  // The earlier miss is not kept: the folder made afterwards is found, and the size of "late" is
  // reported as 4.
  EXPECT_EQ(missing.Entry("FOO.ZIP", entry), dos::kOk);
  EXPECT_EQ(entry.size, 4u);
}

TEST_F(DirectoryTest, FollowsWhatOthersChangeOnDisk) {
  dos::Directory games("C:\\BBS\\FILES\\GAMES\\");
  ASSERT_EQ(games.Find(), dos::kOk);
  dos::DirEntry entry;
  // After a miss the listing answers for names it lacks: a file that appears in the listed
  // spelling is seen at once, one in another spelling when the directory is found again.
  EXPECT_EQ(games.Entry("LATE.ZIP", entry), dos::kFileNotFound);
  dir.Write("bbs/files/games/LATE.ZIP", "late");
  dir.Write("bbs/files/games/Other.Zip", "other");
  EXPECT_EQ(games.Entry("LATE.ZIP", entry), dos::kOk);
  EXPECT_EQ(games.Entry("OTHER.ZIP", entry), dos::kFileNotFound);
  ASSERT_EQ(games.Find(), dos::kOk);
  ASSERT_EQ(games.Entry("OTHER.ZIP", entry), dos::kOk);
  EXPECT_EQ(entry.name, "Other.Zip");
  // A directory renamed to another case, or moved away and replaced, is walked to again.
  fs::rename(dir.path() / "bbs/files/games", dir.path() / "bbs/files/GAMES");
  // The same Directory object follows the folder through its rename to GAMES and still finds the
  // 3-byte foo.zip.
  ASSERT_EQ(games.Entry("FOO.ZIP", entry), dos::kOk);
  EXPECT_EQ(entry.size, 3u);
  fs::rename(dir.path() / "bbs/files/GAMES", dir.path() / "bbs/files/old");
  dir.Write("bbs/files/Games/FOO.ZIP", "new foo");
  // With the folder moved to old and a new Games made in its place, the lookup reaches the new
  // folder: the size is 7 for "new foo" instead of 3, and a read returns the new bytes.
  ASSERT_EQ(games.Entry("foo.zip", entry), dos::kOk);
  EXPECT_EQ(entry.size, 7u);
  EXPECT_EQ(Read(games, "foo.zip"), "new foo");
  // Removed: no file of it is found.
  fs::remove_all(dir.path() / "bbs/files/Games");
  EXPECT_EQ(games.Entry("FOO.ZIP", entry), dos::kPathNotFound);
  EXPECT_EQ(Read(games, "FOO.ZIP"), "(not opened)");
}

}  // namespace
