/*
 * Tests the DOS file layer over a host tree reached as drive C. It covers how DOS paths in any
 * case, separator or drive form reach host names, how wildcards and attribute masks filter a
 * search, and which DOS error numbers failures give. It also covers read-only files, renames,
 * deletes, old date stamps, hard links, writable-directory checks and injected faults. The
 * BoardTree fixture builds a fresh mixed-case tree for each test, and Found drives a FindSearch
 * from First through Next. Several tests change the tree directly on disk between calls, so that a
 * kept index which misses the change would fail them.
 */
#include "platform/dos_fs.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/dates.h"
#include "common/files.h"
#include "platform/dos_replace.h"
#include "tests/support/fault_hook.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A board tree with mixed-case names, reached as drive C:.
class BoardTree : public ::testing::Test {
 protected:
  // Q is unset so that it stays an unmapped drive for the invalid-drive cases. The tree mixes
  // upper- and lowercase zips, a two-letter name for '?' matching, a name with no extension, and
  // two empty folders.
  BoardTree() {
    setenv("TWINCULL_DRIVE_C", dir.path().c_str(), 1);
    unsetenv("TWINCULL_DRIVE_Q");
    dir.Write("files/Games/foo.zip", "foo");
    dir.Write("files/Games/FOOBAR.ZIP", "foobar");
    dir.Write("files/Games/fo.zip", "fo");
    dir.Write("files/Games/README", "readme");
    dir.Write("files/Games/notes.txt", "notes");
    fs::create_directories(dir.path() / "files/Games/Sub");
    fs::create_directories(dir.path() / "files/Other");
  }
  ~BoardTree() override { unsetenv("TWINCULL_DRIVE_C"); }

  // Joins a relative path onto the temporary root, to reach files behind the DOS layer's back.
  std::string Host(const std::string& relative) const { return (dir.path() / relative).string(); }

  // Mode 0444 clears every write bit. A failing ASSERT here returns only from this helper, and the
  // test goes on.
  void MakeReadOnly(const std::string& relative) const {
    ASSERT_EQ(chmod(Host(relative).c_str(), 0444), 0);
  }

  TempDir dir;
};

// Every name a search finds, in the order found.
std::vector<std::string> Found(const std::string& pattern, uint8_t mask) {
  // The loop stops at the first result that is not kOk, from First or from Next, so no match and a
  // failure both give an empty list.
  std::vector<std::string> names;
  dos::FindSearch search;
  dos::DirEntry entry;
  for (int error = search.First(pattern, mask, entry); error == dos::kOk;
       error = search.Next(entry)) {
    names.push_back(entry.name);
  }
  return names;
}

TEST_F(BoardTree, DosPathsReachHostNamesWithoutRegardToCase) {
  // The absolute host path, written with backslashes, must also work as a DOS path.
  std::string absolute = Host("files/Games/FOO.ZIP");
  std::replace(absolute.begin(), absolute.end(), '/', '\\');
  // The spellings mix a full drive path, forward slashes, a drive-relative path, a path with no
  // drive and '.' and '..' parts, yet each must reach the same 3-byte foo.zip.
  const char* paths[] = {
      "C:\\FILES\\GAMES\\FOO.ZIP",
      "c:/files/games/foo.zip",
      "C:FILES\\Games/Foo.Zip",
      "files\\GAMES\\foo.ZIP",
      absolute.c_str(),
      "C:\\FILES\\.\\GAMES\\..\\GAMES\\FOO.ZIP",
  };
  for (const char* path : paths) {
    dos::DirEntry entry;
    EXPECT_EQ(dos::GetEntry(path, entry), dos::kOk) << path;
    EXPECT_EQ(entry.name, "foo.zip") << path;
    EXPECT_EQ(entry.size, 3u) << path;
    EXPECT_TRUE(FileExists(path)) << path;
  }
}

TEST_F(BoardTree, ExactSpellingWinsOverAnotherCase) {
  dir.Write("files/Case/FOO.ZIP", "1");
  dir.Write("files/Case/Foo.zip", "22");
  dir.Write("files/Case/foo.zip", "333");
  // The path asked for and the name of the entry it finds.
  const TestCase<const char*, const char*> cases[] = {
      {"C:\\FILES\\CASE\\foo.zip", "foo.zip"},
      {"C:\\FILES\\CASE\\Foo.zip", "Foo.zip"},
      {"C:\\FILES\\CASE\\FOO.ZIP", "FOO.ZIP"},
      {"C:\\FILES\\CASE\\fOO.zIP", "FOO.ZIP"},  // no exact spelling: the first in byte order
  };
  CheckTable(cases, [](const char* path) {
    dos::DirEntry entry;
    EXPECT_EQ(dos::GetEntry(path, entry), dos::kOk);
    return entry.name;
  });
  // A new file takes the spelling of the entry it matches.
  dos::File file;
  // FOO.zip has no exact spelling among the three files, so the write goes into FOO.ZIP, first in
  // byte order because 'O' sorts before 'o', and no fourth file is made.
  ASSERT_EQ(file.Open("C:\\FILES\\CASE\\FOO.zip", dos::File::Mode::kCreate), dos::kOk);
  ASSERT_EQ(file.Write("x", 1), dos::kOk);
  ASSERT_EQ(file.Close(), dos::kOk);
  EXPECT_EQ(dir.Read("files/Case/FOO.ZIP"), "x");
  EXPECT_EQ(dir.Read("files/Case/foo.zip"), "333");
  EXPECT_FALSE(dir.Exists("files/Case/FOO.zip"));
}

TEST_F(BoardTree, WildcardsMatchAsDosMatches) {
  // The pattern and the attribute mask; the names found.
  const TestCase<std::tuple<const char*, uint8_t>, std::vector<std::string>> cases[] = {
      {{"*.ZIP", 0}, {"FOOBAR.ZIP", "fo.zip", "foo.zip"}},
      {{"FOO*.ZIP", 0}, {"FOOBAR.ZIP", "foo.zip"}},
      {{"F*X.ZIP", 0}, {"FOOBAR.ZIP", "fo.zip", "foo.zip"}},  // '*' ends the part
      {{"FO?.ZIP", 0}, {"fo.zip", "foo.zip"}},                // '?' may match nothing at the end
      {{"?.ZIP", 0}, {}},
      {{"*", 0}, {"README"}},  // no extension only
      {{"*.*", 0}, {"FOOBAR.ZIP", "README", "fo.zip", "foo.zip", "notes.txt"}},
      {{"*.*", 0x3F}, {"FOOBAR.ZIP", "README", "Sub", "fo.zip", "foo.zip", "notes.txt"}},
      {{"NOTES.T?T", 0}, {"notes.txt"}},
      {{"S*", 0}, {}},
      {{"S*", 0x10}, {"Sub"}},
  };
  // Expected names are in byte order, uppercase before lowercase. Mask 0 finds plain files only,
  // 0x10 adds directories, so "S*" finds Sub only with that bit, and 0x3F finds both. "?.ZIP"
  // finds nothing because no name is one character long.
  CheckTable(cases, [](const char* pattern, uint8_t mask) {
    return Found(std::string("C:\\FILES\\GAMES\\") + pattern, mask);
  });
}

TEST_F(BoardTree, FileExistsPassesOverPlainDirectories) {
  const TestCase<const char*, bool> cases[] = {
      {"C:\\FILES\\GAMES\\FOO.ZIP", true}, {"C:\\FILES\\GAMES", false},
      {"C:\\FILES\\GAMES\\SUB", false},    {"C:\\FILES\\GAMES\\", false},
      {"C:\\FILES\\GAMES\\*.ZIP", true},   {"C:\\FILES\\GAMES\\S*.*", false},
      {"C:\\FILES\\OTHER\\*.ZIP", false},  {"C:\\FILES\\GAMES\\NOPE.ZIP", false},
      {"C:\\NOPE\\FOO.ZIP", false},        {"Q:\\FILES\\GAMES\\FOO.ZIP", false},
  };
  // A directory counts as absent with or without a trailing separator. A wildcard counts when it
  // matches a file, so S*.* fails because only the folder Sub matches.
  CheckTable(cases, [](const char* path) { return FileExists(path); });
  uint8_t attr = 0;
  // A directory reports exactly kAttrDirectory and a plain file exactly kAttrArchive.
  ASSERT_EQ(dos::GetAttributes("C:\\FILES\\GAMES\\SUB", attr), dos::kOk);
  EXPECT_EQ(attr, dos::kAttrDirectory);
  ASSERT_EQ(dos::GetAttributes("C:\\FILES\\GAMES\\FOO.ZIP", attr), dos::kOk);
  EXPECT_EQ(attr, dos::kAttrArchive);
}

TEST_F(BoardTree, FailuresGiveDosErrorNumbers) {
  // The path opened and the DOS error.
  const TestCase<const char*, int> cases[] = {
      {"C:\\FILES\\GAMES\\NOPE.ZIP", dos::kFileNotFound},
      {"C:\\FILES\\NOPE\\FOO.ZIP", dos::kPathNotFound},
      {"C:\\FILES\\GAMES\\FOO.ZIP\\X", dos::kPathNotFound},  // a file where a directory should be
      {"Q:\\FILES\\GAMES\\FOO.ZIP", dos::kInvalidDrive},
      {"C:\\FILES\\GAMES\\SUB", dos::kAccessDenied},  // a directory opened as a file
  };
  // A failed open must leave the File closed whatever the error.
  CheckTable(cases, [](const char* path) {
    dos::File file;
    int error = file.Open(path, dos::File::Mode::kRead);
    EXPECT_FALSE(file.IsOpen());
    return error;
  });
  dos::DirEntry entry;
  EXPECT_EQ(dos::GetEntry("C:\\FILES\\NOPE\\FOO.ZIP", entry), dos::kPathNotFound);
  // Delete and Rename report the same DOS numbers as File::Open for a missing file, folder or
  // drive.
  EXPECT_EQ(dos::Delete("C:\\FILES\\GAMES\\NOPE.ZIP"), dos::kFileNotFound);
  EXPECT_EQ(dos::Rename("C:\\FILES\\GAMES\\FOO.ZIP", "C:\\FILES\\NOPE\\FOO.ZIP"),
            dos::kPathNotFound);
  EXPECT_EQ(dos::Rename("Q:\\FOO.ZIP", "C:\\FOO.ZIP"), dos::kInvalidDrive);
  dos::File file;
  EXPECT_EQ(file.Open("C:\\NOPE\\NEW.ZIP", dos::File::Mode::kCreate), dos::kPathNotFound);
  // Creating over a directory is refused, and the directory must survive it.
  EXPECT_EQ(file.Open("C:\\FILES\\GAMES\\SUB", dos::File::Mode::kCreate), dos::kAccessDenied);
  EXPECT_TRUE(fs::is_directory(Host("files/Games/Sub")));
}

TEST_F(BoardTree, ADriveWhoseDirectoryIsMissingIsPathNotFound) {
  // E points at a folder not yet made, so each operation on E gives kPathNotFound, not
  // kInvalidDrive. Once the folder exists, a search finds no file and a create succeeds.
  setenv("TWINCULL_DRIVE_E", Host("gone").c_str(), 1);
  dos::File file;
  dos::FindSearch search;
  dos::DirEntry entry;
  EXPECT_EQ(dos::ReplaceWithCopy("C:\\FILES\\COPY", "E:"), dos::kPathNotFound);
  EXPECT_EQ(file.Open("E:FOO.ZIP", dos::File::Mode::kRead), dos::kPathNotFound);
  EXPECT_EQ(file.Open("E:\\FOO.ZIP", dos::File::Mode::kCreate), dos::kPathNotFound);
  EXPECT_EQ(search.First("E:*.*", 0, entry), dos::kPathNotFound);
  fs::create_directories(Host("gone"));
  EXPECT_EQ(search.First("E:*.*", 0, entry), dos::kFileNotFound);
  EXPECT_EQ(file.Open("E:\\NEW.ZIP", dos::File::Mode::kCreate), dos::kOk);
  unsetenv("TWINCULL_DRIVE_E");
}

TEST_F(BoardTree, OnlyFilesAndPipesAreReadAsText) {
  // A symbolic link to a device is refused with kAccessDenied and its own host error text, while a
  // named pipe opens for reading.
  fs::create_symlink("/dev/zero", Host("files/ZERO"));
  ASSERT_EQ(mkfifo(Host("files/PIPE").c_str(), 0644), 0);
  dos::File file;
  EXPECT_EQ(file.Open("C:\\FILES\\ZERO", dos::File::Mode::kRead), dos::kAccessDenied);
  EXPECT_STREQ(dos::LastHostErrorText(), "not a regular file");
  EXPECT_EQ(file.Open("C:\\FILES\\PIPE", dos::File::Mode::kRead), dos::kOk);
  EXPECT_EQ(file.Open("C:\\FILES\\GAMES\\FOO.ZIP", dos::File::Mode::kRead), dos::kOk);
}

// On the host a file's own mode bits do not govern deleting or renaming it, and root may write any
// file. These refusals therefore have to come from the layer checking the read-only state itself.
TEST_F(BoardTree, ReadOnlyFilesRefuseChangeEvenForRoot) {
  MakeReadOnly("files/Games/foo.zip");
  const char* path = "C:\\FILES\\GAMES\\FOO.ZIP";
  EXPECT_TRUE(IsReadOnly(path));
  EXPECT_FALSE(IsReadOnly("C:\\FILES\\GAMES\\FOOBAR.ZIP"));
  EXPECT_FALSE(IsReadOnly("C:\\FILES\\GAMES\\NOPE.ZIP"));
  EXPECT_FALSE(IsReadOnly("Q:\\FOO.ZIP"));
  EXPECT_EQ(dos::Delete(path), dos::kAccessDenied);
  EXPECT_EQ(dos::Rename(path, "C:\\FILES\\GAMES\\NEW.ZIP"), dos::kAccessDenied);
  dos::File file;
  EXPECT_EQ(file.Open(path, dos::File::Mode::kWrite), dos::kAccessDenied);
  EXPECT_EQ(file.Open(path, dos::File::Mode::kCreate), dos::kAccessDenied);
  // EraseFile returns nothing to check, so the file's bytes afterwards show it was left alone.
  EraseFile(path);
  EXPECT_EQ(dir.Read("files/Games/foo.zip"), "foo");
  EXPECT_FALSE(dir.Exists("files/Games/NEW.ZIP"));
  // Reading it is allowed.
  EXPECT_EQ(file.Open(path, dos::File::Mode::kRead), dos::kOk);
}

TEST_F(BoardTree, RenameNeverReplaces) {
  // Rename refuses a target that exists in any case, or that is a directory, and leaves both files
  // untouched.
  EXPECT_EQ(dos::Rename("C:\\FILES\\GAMES\\FO.ZIP", "C:\\FILES\\GAMES\\FOO.ZIP"),
            dos::kAccessDenied);
  EXPECT_EQ(dos::Rename("C:\\FILES\\GAMES\\FO.ZIP", "C:\\FILES\\GAMES\\Foo.Zip"),
            dos::kAccessDenied);
  EXPECT_EQ(dos::Rename("C:\\FILES\\GAMES\\FO.ZIP", "C:\\FILES\\GAMES\\SUB"), dos::kAccessDenied);
  EXPECT_EQ(dir.Read("files/Games/fo.zip"), "fo");
  EXPECT_EQ(dir.Read("files/Games/foo.zip"), "foo");
  // A new name keeps its spelling; the directory part is matched.
  EXPECT_EQ(dos::Rename("C:\\FILES\\GAMES\\FO.ZIP", "c:\\files\\other\\Fo1.Zip"), dos::kOk);
  EXPECT_EQ(dir.Read("files/Other/Fo1.Zip"), "fo");
  EXPECT_FALSE(FileExists("C:\\FILES\\GAMES\\FO.ZIP"));
  EXPECT_TRUE(FileExists("C:\\FILES\\OTHER\\FO1.ZIP"));
}

TEST_F(BoardTree, DeleteRemovesOnlyFiles) {
  // A directory is refused, and a wildcard is taken as a literal name, which is not found.
  EXPECT_EQ(dos::Delete("C:\\FILES\\GAMES\\SUB"), dos::kAccessDenied);
  EXPECT_EQ(dos::Delete("C:\\FILES\\GAMES\\*.ZIP"), dos::kFileNotFound);
  // A mixed-case name removes the lowercase host file and leaves Sub in place.
  EXPECT_EQ(dos::Delete("c:\\files\\games\\Foo.Zip"), dos::kOk);
  EXPECT_FALSE(dir.Exists("files/Games/foo.zip"));
  EXPECT_TRUE(dir.Exists("files/Games/Sub"));
  EXPECT_FALSE(FileExists("C:\\FILES\\GAMES\\FOO.ZIP"));
  EraseFile("C:\\FILES\\GAMES\\FOOBAR.ZIP");
  EXPECT_FALSE(dir.Exists("files/Games/FOOBAR.ZIP"));
}

TEST_F(BoardTree, FilesMadeAfterTheIndexAreFound) {
  // Looking up by another case builds the directory's index ...
  ASSERT_TRUE(FileExists("C:\\FILES\\GAMES\\NOTES.TXT"));
  EXPECT_FALSE(FileExists("C:\\FILES\\GAMES\\LATE.TXT"));
  // ... and changes made behind the layer's back, at once, must still show.
  dir.Write("files/Games/late.txt", "late");
  fs::rename(Host("files/Games/notes.txt"), Host("files/Games/Notes2.txt"));
  // A file made, one renamed away and a folder made with no call through the layer must each show
  // in the very next lookup.
  EXPECT_TRUE(FileExists("C:\\FILES\\GAMES\\LATE.TXT"));
  EXPECT_TRUE(FileExists("C:\\FILES\\GAMES\\*.TXT"));
  EXPECT_FALSE(FileExists("C:\\FILES\\GAMES\\NOTES.TXT"));
  EXPECT_TRUE(FileExists("C:\\FILES\\GAMES\\NOTES2.TXT"));
  // A directory made at once is walked into.
  dir.Write("files/Games/New/deep.txt", "d");
  EXPECT_TRUE(FileExists("C:\\FILES\\GAMES\\NEW\\DEEP.TXT"));
}

TEST_F(BoardTree, DateStampsBefore1980ReadAsFirstOfJanuary1980) {
  const std::string host = Host("files/Games/foo.zip");
  // Local noon on 15 June 1975 is set as both access and modification time; tm_isdst of -1 lets
  // mktime decide daylight time.
  struct tm old {};
  old.tm_year = 75;
  old.tm_mon = 5;
  old.tm_mday = 15;
  old.tm_hour = 12;
  old.tm_isdst = -1;
  timespec times[2] = {{mktime(&old), 0}, {mktime(&old), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
  dos::DirEntry entry;
  ASSERT_EQ(dos::GetEntry("C:\\FILES\\GAMES\\FOO.ZIP", entry), dos::kOk);
  // Year offset 0, month 1 shifted left 5, day 1 gives 0x21, the 1980 date word; a time word of 0
  // is midnight.
  EXPECT_EQ(entry.date, (1 << 5) | 1);
  EXPECT_EQ(entry.time, 0);
  EXPECT_EQ(FileDateText("C:\\FILES\\GAMES\\FOO.ZIP"), "01-01-1980");
}

TEST_F(BoardTree, SameFileSeesThroughCaseAndLinks) {
  // A hard link shares the host file, so two names in different folders count as the same file,
  // while a different file or a missing one does not.
  fs::create_hard_link(Host("files/Games/foo.zip"), Host("files/Other/linked.zip"));
  EXPECT_TRUE(dos::SameFile("C:\\FILES\\GAMES\\FOO.ZIP", "c:/files/games/foo.zip"));
  EXPECT_TRUE(dos::SameFile("C:\\FILES\\GAMES\\FOO.ZIP", "C:\\FILES\\OTHER\\LINKED.ZIP"));
  EXPECT_FALSE(dos::SameFile("C:\\FILES\\GAMES\\FOO.ZIP", "C:\\FILES\\GAMES\\FO.ZIP"));
  EXPECT_FALSE(dos::SameFile("C:\\FILES\\GAMES\\FOO.ZIP", "C:\\FILES\\GAMES\\NOPE.ZIP"));
}

TEST_F(BoardTree, AWritableDirectoryIsOneInWhichAFileCanBeMade) {
  setenv("TWINCULL_DRIVE_E", Host("gone").c_str(), 1);
  struct {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\FILES\\GAMES\\SUB\\", dos::kOk},
      {"c:/files/games", dos::kOk},
      {"C:\\FILES\\NOPE\\", dos::kPathNotFound},
      {"C:\\FILES\\GAMES\\FOO.ZIP\\", dos::kPathNotFound},  // a file, not a directory
      {"Q:\\HOLD\\", dos::kInvalidDrive},
      {"E:\\", dos::kPathNotFound},
  };
  // A file named where a folder is expected gives kPathNotFound, an unmapped drive kInvalidDrive,
  // and a mapped drive whose folder is missing kPathNotFound.
  for (const auto& c : cases) EXPECT_EQ(dos::CheckWritableDirectory(c.path), c.error) << c.path;
  unsetenv("TWINCULL_DRIVE_E");
  // Asking leaves nothing behind.
  EXPECT_TRUE(fs::is_empty(Host("files/Games/Sub")));
  // Not even root may write on a read-only mount.
  fs::create_directories(Host("cdrom"));
  // Mounting needs privilege; where it fails, only the read-only check is skipped.
  if (mount("tmpfs", Host("cdrom").c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  }
  // On a read-only mount even root cannot make a file, so only an attempt to make one gives the
  // right answer.
  int readOnly = dos::CheckWritableDirectory("C:\\CDROM\\");
  // The result is kept and the mount detached before the expectation, so the tmpfs is gone before
  // the tree is removed.
  umount2(Host("cdrom").c_str(), MNT_DETACH);
  EXPECT_EQ(readOnly, dos::kAccessDenied);
}

TEST_F(BoardTree, FaultHookFailsTheNamedOperation) {
  dos::File file;
  {
    // The hook turns the named operation into a DOS error and returns 0 for any other, so the open
    // still succeeds and only the write fails.
    ScopedFaultHook fullDisk(
        [](std::string_view op) { return op == "write" ? dos::kWriteError : 0; });
    ASSERT_EQ(file.Open("C:\\FILES\\GAMES\\FOO.ZIP", dos::File::Mode::kWrite), dos::kOk);
    EXPECT_EQ(file.Write("x", 1), dos::kWriteError);
  }
  // Outside the hook's scope Close succeeds, and the file still holds "foo": the failed write left
  // no byte behind.
  EXPECT_EQ(file.Close(), dos::kOk);
  EXPECT_EQ(dir.Read("files/Games/foo.zip"), "foo");
}

}  // namespace
