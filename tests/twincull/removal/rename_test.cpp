/*
 * Tests renaming a listed copy to a free name. MakeUniqueName picks a suffix by checking the run's
 * file list, RenamedEntryLine rewrites an entry line, and RenameListedFile renames the file and
 * then replaces every list of its folder, giving the old name back when a list cannot follow.
 * RenameTest builds areas ONE and TWO, each holding its own FOO.ZIP and list. Rename records the
 * screen around each call. Later tests cover report-only runs, the RenameInstead option through
 * AutoResolvePair, and the operator's answer on a headless console.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/dos_fs.h"
#include "platform/headless_console.h"
#include "tests/support/board.h"
#include "tests/support/fault_hook.h"
#include "tests/support/table.h"
#include "twincull/filelist/run_files.h"
#include "twincull/removal/auto_resolve.h"
#include "twincull/removal/rename_in_desc.h"
#include "twincull/removal/rename_unique.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/rename_listed.h"

namespace {

class RenameTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // ONE's list uses CRLF, a 12-column name field and a continuation line, while TWO's uses LF
    // and a single space, so each test can see a list keep its own form.
    dir_.Write("ONE/FILES.BBS", "A.ZIP a\r\nFOO.ZIP     foo\r\n | more\r\n");
    dir_.Write("TWO/FILES.BBS", "FOO.ZIP two\n");
    dir_.Write("ONE/FOO.ZIP", "one");
    dir_.Write("TWO/FOO.ZIP", "two");
    Build("AREA ONE\r\nAREA TWO\r\n");
  }
  // Runs RenameListedFile inside Screen so the shown text lands in screen_, and answers whether
  // the rename went ahead.
  bool Rename(const std::string& line) {
    bool answer = false;
    screen_ = Screen([&] { answer = RenameListedFile(ParseListLine(line)); });
    return answer;
  }
  std::string screen_;
};

TEST_F(RenameTest, UniqueNamesTakeTheFirstFreeSuffix) {
  // The file list already holds FOO!.ZIP, so FOO.ZIP skips '!' and takes '1', while the unlisted
  // BAR.ZIP takes '!'. A base of eight or more characters is cut to seven before its suffix
  // (ABCDEFGH to ABCDEFG!), and an extension is cut to three (.TEXT to .TEX).
  dir_.Write(kFileList, "ABCDEFGH.ZIP AA\r\nFOO!.ZIP AA\r\nFOO.ZIP AA\r\nREADME AB\r\n");
  const TestCase<const char*, const char*> cases[] = {
      {"FOO.ZIP", "FOO1.ZIP"}, {"BAR.ZIP", "BAR!.ZIP"},    {"ABCDEFGH.ZIP", "ABCDEFG!.ZIP"},
      {"README", "README!"},   {"ABCDEFGHIJ", "ABCDEFG!"}, {"A.TEXT", "A!.TEX"},
  };
  CheckTable(cases, [](const char* name) { return MakeUniqueName(name); });
  // The match is on the whole name: README is listed without an extension, and FOO alone is not
  // listed.
  EXPECT_TRUE(NameInFileList("README"));
  EXPECT_FALSE(NameInFileList("FOO"));
}

TEST_F(RenameTest, WhenEverySuffixIsTakenTheRenameIsRefused) {
  // Lists FOO plus each character of RenameSuffixChars, so no suffix is left: MakeUniqueName
  // answers an empty name and the file keeps its own.
  std::string list;
  for (char suffix : std::string_view(RenameSuffixChars))
    list += std::string("FOO") + suffix + ".ZIP AB\r\n";
  dir_.Write(kFileList, list + "FOO.ZIP AA\r\n");
  EXPECT_EQ(MakeUniqueName("FOO.ZIP"), "");
  EXPECT_FALSE(Rename("FOO.ZIP AA"));
  EXPECT_NE(screen_.find("No unique name left for ONE\\FOO.ZIP"), std::string::npos) << screen_;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), "one");
}

TEST_F(RenameTest, EntryLineFormsUnderTheNewName) {
  // An entry line of FOO.ZIP; the line for FOO!.ZIP.
  const TestCase<const char*, const char*> cases[] = {
      {"FOO.ZIP     description", "FOO!.ZIP    description"},
      {"FOO.ZIP description", "FOO!.ZIP     description"},
      {"FOO.ZIP", "FOO!.ZIP    "},
      {"foo.zip     lower", "FOO!.ZIP    lower"},
  };
  // Text that starts at column 12 stays there, with FOO!.ZIP plus four spaces. A bare name is
  // padded to 12 columns, and a lower-case entry still matches and is written in upper case.
  CheckTable(cases, [](const char* line) { return RenamedEntryLine(line, "FOO.ZIP", "FOO!.ZIP"); });
}

TEST_F(RenameTest, RenamesTheFileAndOnlyItsEntryLine) {
  EXPECT_TRUE(Rename("FOO.ZIP AA"));
  EXPECT_EQ(dir_.Read("ONE/FOO!.ZIP"), "one");
  EXPECT_FALSE(dir_.Exists("ONE/FOO.ZIP"));
  // Only the entry line changes; A.ZIP and the continuation line keep every byte.
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), "A.ZIP a\r\nFOO!.ZIP    foo\r\n | more\r\n");
  EXPECT_NE(screen_.find(" \"FOO!.ZIP\": Are you SURE (Y/N)"), std::string::npos) << screen_;
  EXPECT_NE(
      Log().find("Rename: ONE\\FOO.ZIP to FOO!.ZIP\r\nRenameInDesc(FOO.ZIP,FOO!.ZIP,ONE\\)\r\n"),
      std::string::npos)
      << Log();
  // The other area gets the same new name in its own directory; its last line stays last.
  EXPECT_TRUE(Rename("FOO.ZIP AB"));
  EXPECT_EQ(dir_.Read("TWO/FOO!.ZIP"), "two");
  // TWO's LF list keeps its LF, and the single space becomes a wider gap.
  EXPECT_EQ(dir_.Read("TWO/FILES.BBS"), "FOO!.ZIP     two\n");
}

TEST_F(RenameTest, EveryListOfTheFolderTakesTheNewName) {
  dir_.Write("LISTS/NEW.BBS", "foo.zip      new upload\r\n | more\r\nFOO.ZIP      again\r\n");
  // A third area points at ONE's directory through an alternate list. Each list of that folder
  // takes the new name, and TWO's list is left alone.
  Build("AREA ONE\r\nAREA TWO\r\nAREA ./one LISTS\\NEW.BBS\r\n");
  EXPECT_TRUE(Rename("FOO.ZIP AA"));
  EXPECT_EQ(dir_.Read("ONE/FOO!.ZIP"), "one");
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), "A.ZIP a\r\nFOO!.ZIP    foo\r\n | more\r\n");
  // A name listed twice takes the new name twice.
  EXPECT_EQ(dir_.Read("LISTS/NEW.BBS"),
            "FOO!.ZIP     new upload\r\n | more\r\nFOO!.ZIP     again\r\n");
  EXPECT_EQ(dir_.Read("TWO/FILES.BBS"), "FOO.ZIP two\n");
}

TEST_F(RenameTest, ReportOnlyAnswersYesAndChangesNothing) {
  // Report-only still answers yes, but it renames nothing and logs no rename.
  RunOptions.ReportOnly = true;
  EXPECT_TRUE(Rename("FOO.ZIP AA"));
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), "one");
  EXPECT_EQ(Log().find("Rename"), std::string::npos);
}

TEST_F(RenameTest, RenamingNeverReplacesAFile) {
  // An existing target blocks the rename in either case spelling. The result is DOS error 5, and
  // the unlisted file, FOO.ZIP and the list stay as they were.
  for (const char* existing : {"ONE/FOO!.ZIP", "ONE/foo!.zip"}) {
    dir_.Write(existing, "unlisted");
    EXPECT_FALSE(Rename("FOO.ZIP AA")) << existing;
    EXPECT_EQ(dir_.Read(existing), "unlisted");
    EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), "one");
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), "A.ZIP a\r\nFOO.ZIP     foo\r\n | more\r\n");
    EXPECT_NE(screen_.find("Unable to rename ONE\\FOO.ZIP to FOO!.ZIP (DOS error 5"),
              std::string::npos)
        << screen_;
    std::filesystem::remove(dir_.path() / existing);
  }
}

// Fails the second rename: the first gives the file its new name, the second puts the list in
// place.
TEST_F(RenameTest, TheFileKeepsItsNameWhenTheListCannotFollow) {
  const std::string list = "A.ZIP a\r\nFOO.ZIP     foo\r\n | more\r\n";
  // A list that cannot be replaced: the file is not renamed at all.
  chmod((dir_.path() / "ONE/FILES.BBS").c_str(), 0444);
  EXPECT_FALSE(Rename("FOO.ZIP AA"));
  EXPECT_NE(screen_.find("Unable to replace ONE\\FILES.BBS (DOS error 5"), std::string::npos)
      << screen_;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), "one");
  EXPECT_FALSE(dir_.Exists("ONE/FOO!.ZIP"));
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), list);
  chmod((dir_.path() / "ONE/FILES.BBS").c_str(), 0644);
  // A new list that cannot take its place once the file is renamed: the old name comes back.
  int renames = 0;
  {
    // Fails only the second rename, the one that puts the new list in place; renames counts the
    // calls. The first rename has already moved the file, so the test checks that it comes back to
    // FOO.ZIP.
    ScopedFaultHook hook([&renames](std::string_view op) {
      return op == "rename" && ++renames == 2 ? dos::kAccessDenied : 0;
    });
    EXPECT_FALSE(Rename("FOO.ZIP AA"));
  }
  EXPECT_NE(screen_.find("Unable to replace ONE\\FILES.BBS (DOS error 5"), std::string::npos)
      << screen_;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), "one");
  EXPECT_FALSE(dir_.Exists("ONE/FOO!.ZIP"));
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), list);
}

TEST_F(RenameTest, AnIndentedLineNamingTheFileStaysAsItIs) {
  // The indented line naming FOO.ZIP is no entry, so only the real entry below it is renamed.
  dir_.Write("ONE/FILES.BBS", "BAR.ZIP bar\r\n   FOO.ZIP is needed\r\nFOO.ZIP     foo\r\n");
  EXPECT_TRUE(Rename("FOO.ZIP AA"));
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"),
            "BAR.ZIP bar\r\n   FOO.ZIP is needed\r\nFOO!.ZIP    foo\r\n");
}

TEST_F(RenameTest, RenameInsteadRenamesTheChosenCopyWithoutAsking) {
  // With RenameInstead, AutoResolvePair renames the copy chosen by ChooseCopyToGo, here TWO's,
  // without printing anything. It counts a duplicate dealt with but no space saved.
  RunOptions.RenameInstead = true;
  FileListLine first = ParseListLine("FOO.ZIP AA"), second = ParseListLine("FOO.ZIP AB");
  EXPECT_EQ(Screen([&] { AutoResolvePair(first, second, ChooseCopyToGo(first, second)); }), "");
  EXPECT_EQ(dir_.Read("TWO/FOO!.ZIP"), "two");
  EXPECT_EQ(dir_.Read("TWO/FILES.BBS"), "FOO!.ZIP     two\n");
  EXPECT_EQ(RunTotals.SpaceSaved, 0);
  EXPECT_EQ(RunTotals.DuplicatesDeleted, 1);
  // Report-only: the report is written, nothing changes.
  RunOptions.ReportOnly = true;
  // Pairs with the renamed copy: report-only adds no second '!' and only the report in R.RPT
  // records the dupe.
  FileListLine renamed = ParseListLine("FOO!.ZIP AB");
  AutoResolvePair(first, renamed, ChooseCopyToGo(first, renamed));
  EXPECT_EQ(dir_.Read("TWO/FOO!.ZIP"), "two");
  EXPECT_FALSE(dir_.Exists("TWO/FOO!!.ZIP"));
  FlushReport();
  EXPECT_NE(dir_.Read("R.RPT").find("dupe of"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(RenameTest, TheOperatorConfirmsTheNewNameOrDeclines) {
  platform::HeadlessConsole console;
  RunOptions.ReportOnly = false;
  console.Keys("xn");
  EXPECT_FALSE(RenameListedFile(ParseListLine("FOO.ZIP AA")));
  EXPECT_NE(console.WaitScreens().back().Line(11).find("\"FOO!.ZIP\": Are you SURE (Y/N)"),
            std::string::npos)
      << console.WaitScreens().back().Line(11);
  EXPECT_TRUE(dir_.Exists("ONE/FOO.ZIP"));
  console.Keys("Y");
  EXPECT_TRUE(RenameListedFile(ParseListLine("FOO.ZIP AA")));
  EXPECT_TRUE(dir_.Exists("ONE/FOO!.ZIP"));
  EXPECT_FALSE(dir_.Exists("ONE/FOO.ZIP"));
}

}  // namespace
