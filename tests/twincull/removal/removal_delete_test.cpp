#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "tests/support/board.h"
#include "tests/support/fault_hook.h"
#include "tests/support/list_check.h"
#include "tests/support/table.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/stop_recovery.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/show_outcome.h"

namespace {

const std::string kList = "A.ZIP a\r\nFOO.ZIP foo\r\n | more\r\nB.ZIP b\r\n";
const std::string kListAfter = "A.ZIP a\r\nB.ZIP b\r\n";
const std::string kContent(10000, 'z');

class DeleteDupeTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    dir_.Write("ONE/FILES.BBS", kList);
    dir_.Write("ONE/FOO.ZIP", kContent);
    dir_.Write("HOLD/FOO.ZIP", "an older held copy");
    chmod((dir_.path() / "ONE/FILES.BBS").c_str(), 0640);
    Build("AREA ONE\r\n");
  }
  bool Delete() {
    bool answer = false;
    screen_ = Screen([&] { answer = ShowOutcome(DeleteDupe(ParseListLine("FOO.ZIP AA"))); });
    return answer;
  }
  bool NoStrayFiles() const {
    for (const char* dir : {"ONE", "HOLD"}) {
      for (auto& entry : std::filesystem::directory_iterator(dir_.path() / dir)) {
        if (entry.path().filename().string().starts_with("$$")) return false;
      }
    }
    return true;
  }
  // The message where the last screen shows it; the whole screen where it does not.
  std::string Shown(const std::string& message) const {
    return screen_.find(message) != std::string::npos ? message : screen_;
  }
  std::string screen_;
};

// Fails the nth call of one file operation (counted after the first `after`, when given)
// with a DOS error; every other call goes through.
struct OperationFault {
  const char* op;
  int nth;
  int error;
  const char* after = nullptr;
  bool armed = false;
  int seen = 0;
};
void PrintTo(const OperationFault& fault, std::ostream* out) {
  *out << fault.op << " call " << fault.nth << " failing with " << fault.error;
}
int FailOperation(std::string_view op, OperationFault& fault) {
  if (!fault.after || fault.armed) {
    if (op == fault.op && ++fault.seen == fault.nth) return fault.error;
  } else if (op == fault.after) {
    fault.armed = true;
  }
  return 0;
}

TEST_F(DeleteDupeTest, ReportOnlyAndLockedFilesChangeNothing) {
  RunOptions.ReportOnly = true;
  EXPECT_TRUE(Delete());
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0444);
  for (bool reportOnly : {true, false}) {
    RunOptions.ReportOnly = reportOnly;
    EXPECT_FALSE(Delete());
    EXPECT_NE(screen_.find("FILE LOCKED - ACCESS DENIED"), std::string::npos) << screen_;
  }
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
  EXPECT_EQ(Log().find("Delete"), std::string::npos);
}

TEST_F(DeleteDupeTest, DeletesTheFileAndItsEntryKeepingTheListMode) {
  EXPECT_TRUE(Delete());
  EXPECT_FALSE(dir_.Exists("ONE/FOO.ZIP"));
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfter);
  EXPECT_EQ(Mode("ONE/FILES.BBS"), 0640u);
  EXPECT_NE(Log().find("Delete: ONE\\FOO.ZIP\r\nKillDesc(FOO.ZIP,ONE\\)\r\n"), std::string::npos)
      << Log();
  EXPECT_TRUE(NoStrayFiles());
}

TEST_F(DeleteDupeTest, HoldingAreaReceivesTheWholeFile) {
  RunOptions.TempArea = "HOLD\\";
  std::filesystem::remove(dir_.path() / "HOLD/FOO.ZIP");
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0604);
  SetFileDate(dir_.path() / "ONE/FOO.ZIP", 1995, 7, 4);
  EXPECT_TRUE(Delete()) << screen_;
  EXPECT_FALSE(dir_.Exists("ONE/FOO.ZIP"));
  EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), kContent);
  // The held copy is the same file: its own bits and date stamp.
  EXPECT_EQ(Mode("HOLD/FOO.ZIP"), 0604u);
  EXPECT_EQ(FileDateText("HOLD\\FOO.ZIP"), "07-04-1995");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), "ONE\\FOO.ZIP\r\nFOO.ZIP foo\r\n | more\r\n");
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfter);
  EXPECT_TRUE(NoStrayFiles());
}

// A name the holding area has (in any case), and NUKED itself, are never taken: the copy gets
// the first free NAME~n in the spelling it had, and its record says so on its path line.
TEST_F(DeleteDupeTest, AHeldCopyIsNeverReplaced) {
  // The file's name on disk and the names the holding area has; the name it is held under.
  const TestCase<std::tuple<std::string, std::vector<std::string>>, std::string> cases[] = {
      {{"FOO.ZIP", {"FOO.ZIP"}}, "FOO~1.ZIP"},
      {{"FOO.ZIP", {"foo.zip", "FOO~1.ZIP", "foo~2.zip"}}, "FOO~3.ZIP"},
      {{"ABCDEFGH.ZIP", {"ABCDEFGH.ZIP", "ABCDEF~1.ZIP"}}, "ABCDEF~2.ZIP"},
      {{"README", {"README"}}, "README~1"},
      {{"NUKED", {}}, "NUKED~1"},
      {{"nuked", {}}, "nuked~1"},
  };
  RunOptions.TempArea = "HOLD\\";
  const std::string earlier = "X:\\EARLIER.ZIP\r\nEARLIER.ZIP its record stays\r\n";
  CheckTable(cases, [&](const std::string& name, const std::vector<std::string>& inHold) {
    std::filesystem::remove_all(dir_.path() / "HOLD");
    for (const std::string& held : inHold) dir_.Write("HOLD/" + held, "held before: " + held);
    dir_.Write("HOLD/NUKED", earlier);
    dir_.Write("ONE/FILES.BBS", "A.ZIP a\r\n" + name + " the one\r\n");
    dir_.Write("ONE/" + name, kContent);
    screen_ = Screen([&] { ShowOutcome(DeleteDupe(ParseListLine(UpperCase(name) + " AA"))); });
    for (const std::string& held : inHold) {
      EXPECT_EQ(dir_.Read("HOLD/" + held), "held before: " + held);
    }
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), "A.ZIP a\r\n");
    EXPECT_TRUE(NoStrayFiles());
    // The name the record gives, where the held copy is.
    std::string nuked = dir_.Read("HOLD/NUKED");
    std::string path = earlier + "ONE\\" + UpperCase(name) + " (held as ";
    if (!nuked.starts_with(path)) return nuked;
    std::string heldAs = nuked.substr(path.size(), nuked.find(')', path.size()) - path.size());
    EXPECT_EQ(nuked, path + heldAs + ")\r\n" + name + " the one\r\n");
    EXPECT_EQ(dir_.Read("HOLD/" + heldAs), kContent);
    return heldAs;
  });
}

// A listed file that is gone already: only its stale entry goes; nothing is held or recorded.
TEST_F(DeleteDupeTest, AFileAlreadyGoneIsNeitherHeldNorRecorded) {
  std::filesystem::remove(dir_.path() / "ONE/FOO.ZIP");
  RunOptions.TempArea = "HOLD\\";
  EXPECT_TRUE(Delete());
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfter);
  EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), "an older held copy");
  EXPECT_FALSE(dir_.Exists("HOLD/NUKED"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() / "HOLD"),
                          std::filesystem::directory_iterator()),
            1);
}

// Every area of the file's folder lists it in a list of its own: each list loses the entry (or
// takes the new name); NUKED keeps the lines of the removed line's own list.
TEST_F(DeleteDupeTest, EveryListOfTheFolderLosesTheEntry) {
  const std::string newList =
      "NEW.ZIP n\r\nFOO.ZIP    in the new-files list\r\n | new\r\nB.ZIP b\r\n";
  dir_.Write("LISTS/NEW.BBS", newList);
  dir_.Write("LISTS/OTHER.BBS", "FOO.ZIP another folder's\r\n");
  dir_.Write("TWO/FOO.ZIP", "two");
  Build("AREA ONE\r\nAREA TWO LISTS\\OTHER.BBS\r\nAREA ./one LISTS\\NEW.BBS\r\nAREA ONE\r\n");
  RunOptions.TempArea = "HOLD\\";
  std::filesystem::remove(dir_.path() / "HOLD/FOO.ZIP");
  EXPECT_TRUE(Delete());
  EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfter);
  EXPECT_EQ(dir_.Read("LISTS/NEW.BBS"), "NEW.ZIP n\r\nB.ZIP b\r\n");
  EXPECT_EQ(dir_.Read("LISTS/OTHER.BBS"), "FOO.ZIP another folder's\r\n");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), "ONE\\FOO.ZIP\r\nFOO.ZIP foo\r\n | more\r\n");
  EXPECT_TRUE(NoStrayFiles());
  // Removed through the other area's line, the record keeps that list's lines.
  dir_.Write("ONE/FILES.BBS", kList);
  dir_.Write("LISTS/NEW.BBS", newList);
  dir_.Write("ONE/FOO.ZIP", kContent);
  EraseFile("HOLD\\NUKED");
  std::filesystem::remove(dir_.path() / "HOLD/FOO.ZIP");
  screen_ = Screen([] { ShowOutcome(DeleteDupe(ParseListLine("FOO.ZIP AC"))); });
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfter);
  EXPECT_EQ(dir_.Read("LISTS/NEW.BBS"), "NEW.ZIP n\r\nB.ZIP b\r\n");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"),
            "./ONE/FOO.ZIP\r\nFOO.ZIP    in the new-files list\r\n | new\r\n");
  // A list of the folder that cannot be replaced keeps the file and every entry.
  dir_.Write("ONE/FILES.BBS", kList);
  dir_.Write("LISTS/NEW.BBS", newList);
  dir_.Write("ONE/FOO.ZIP", kContent);
  chmod((dir_.path() / "LISTS/NEW.BBS").c_str(), 0444);
  EXPECT_FALSE(Delete());
  EXPECT_NE(screen_.find("Unable to replace LISTS\\NEW.BBS (DOS error 5"), std::string::npos)
      << screen_;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
  EXPECT_EQ(dir_.Read("LISTS/NEW.BBS"), newList);
  EXPECT_TRUE(NoStrayFiles());
}

TEST_F(DeleteDupeTest, AFileThatStaysKeepsItsEntry) {
  // The holding area and the failed operation; the message.
  const TestCase<std::tuple<const char*, OperationFault>, std::string> cases[] = {
      // delete refused
      {{"", {"delete", 1, 5}}, "Unable to delete ONE\\FOO.ZIP (DOS error 5"},
      // Writes before it: the log's two lines and the new list beside the old one.
      // disk full on the held copy
      {{"HOLD\\", {"write", 4, 101}},
       "Unable to move ONE\\FOO.ZIP to HOLD\\FOO~1.ZIP (DOS error 101"},
      // The new list is flushed first.
      // held copy cannot be flushed
      {{"HOLD\\", {"sync", 2, 101}},
       "Unable to move ONE\\FOO.ZIP to HOLD\\FOO~1.ZIP (DOS error 101"},
      // The record is written once the copy is whole, before it takes its name.
      // NUKED cannot be written
      {{"HOLD\\", {"write", 5, 101}}, "Unable to write HOLD\\NUKED (DOS error 101"},
      // the copy cannot take its name
      {{"HOLD\\", {"rename", 1, 5}}, "Unable to move ONE\\FOO.ZIP to HOLD\\FOO~1.ZIP (DOS error 5"},
      // the file cannot leave its area
      {{"HOLD\\", {"delete", 1, 5}}, "Unable to delete ONE\\FOO.ZIP (DOS error 5"},
      // holding area is the area itself
      {{"ONE\\", {"none", 0, 0}}, "Unable to move ONE\\FOO.ZIP to ONE\\FOO.ZIP (DOS error 5"},
      // holding area missing
      {{"GONE\\", {"none", 0, 0}}, "(DOS error 3"},
  };
  CheckTable(cases, [this](const std::tuple<const char*, OperationFault>& run,
                           const std::string& message) {
    RunOptions.TempArea = std::get<0>(run);
    OperationFault fault = std::get<1>(run);
    {
      ScopedFaultHook hook([&fault](std::string_view op) { return FailOperation(op, fault); });
      EXPECT_FALSE(Delete());
    }
    EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
    EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), "an older held copy");
    EXPECT_FALSE(dir_.Exists("HOLD/FOO~1.ZIP"));
    EXPECT_FALSE(dir_.Exists("HOLD/NUKED"));
    EXPECT_NE(Log().find(message), std::string::npos);
    EXPECT_TRUE(NoStrayFiles());
    return Shown(message);
  });
}

TEST_F(DeleteDupeTest, AListThatCannotBeMadeReadyKeepsTheFile) {
  // The failed operation and the list's mode; the message.
  const TestCase<std::tuple<OperationFault, mode_t>, std::string> cases[] = {
      // Writes before it: the log's "Delete: " and "KillDesc(" lines.
      // disk full beside the list
      {{{"write", 3, 101}, 0640}, "Unable to replace ONE\\FILES.BBS (DOS error 101"},
      // list copy cannot be flushed
      {{{"sync", 1, 101}, 0640}, "Unable to replace ONE\\FILES.BBS (DOS error 101"},
      // read-only list
      {{{"none", 0, 0}, 0444}, "Unable to replace ONE\\FILES.BBS (DOS error 5"},
      // The first look is at the file itself; a list that cannot be looked at is not taken
      // for a missing one, whose place anything may take.
      // read-only list that cannot be looked at
      {{{"stat", 2, 100}, 0444}, "Unable to replace ONE\\FILES.BBS (DOS error 100"},
  };
  CheckTable(
      cases, [this](const std::tuple<OperationFault, mode_t>& run, const std::string& message) {
        auto [fault, listMode] = run;
        chmod((dir_.path() / "ONE/FILES.BBS").c_str(), listMode);
        bool answer = false;
        {
          ScopedFaultHook hook([&fault](std::string_view op) { return FailOperation(op, fault); });
          answer = Delete();
        }
        EXPECT_FALSE(answer);
        EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
        EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
        EXPECT_EQ(Mode("ONE/FILES.BBS"), listMode);
        // The new list is left for the operator.
        EXPECT_EQ(dir_.Read("$$FILES.TMP"), kListAfter);
        EXPECT_NE(Log().find(message), std::string::npos);
        EXPECT_TRUE(NoStrayFiles());
        return Shown(message);
      });
}

TEST_F(DeleteDupeTest, AListThatCannotTakeItsPlaceIsToldOfAndWaitsForTheNextStart) {
  // The file went; the one rename left fails: the list stays whole, the operator hears why, and
  // the new list waits beside it until the next start puts it in place.
  OperationFault fault{"rename", 1, 5};
  {
    ScopedFaultHook hook([&fault](std::string_view op) { return FailOperation(op, fault); });
    EXPECT_TRUE(Delete());
  }
  EXPECT_FALSE(dir_.Exists("ONE/FOO.ZIP"));
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
  EXPECT_NE(screen_.find("Unable to replace ONE\\FILES.BBS (DOS error 5"), std::string::npos)
      << screen_;
  EXPECT_EQ(WaitingLists(dir_.path() / "ONE"), std::vector<std::string>{kListAfter});
  EXPECT_EQ(dir_.Read("$$FILES.TMP"), kListAfter);
  EXPECT_EQ(FinishWhatAStopLeft({AreaLine{"ONE", ""}}, true),
            std::vector<ShortString>{"Finished a stopped change of ONE\\FILES.BBS (FOO.ZIP)"});
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfter);
  EXPECT_EQ(Mode("ONE/FILES.BBS"), 0640u);
  EXPECT_TRUE(NoStrayFiles());
}

TEST_F(DeleteDupeTest, LinkedListsStayLinked) {
  // A list shared through a symbolic link is rewritten where it lies; the link stays.
  std::filesystem::remove(dir_.path() / "ONE/FILES.BBS");
  dir_.Write("LISTS/SHARED.BBS", kList);
  chmod((dir_.path() / "LISTS/SHARED.BBS").c_str(), 0640);
  std::filesystem::create_symlink("../LISTS/SHARED.BBS", dir_.path() / "ONE/FILES.BBS");
  EXPECT_TRUE(Delete());
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.path() / "ONE/FILES.BBS"));
  EXPECT_EQ(dir_.Read("LISTS/SHARED.BBS"), kListAfter);
  EXPECT_EQ(Mode("LISTS/SHARED.BBS"), 0640u);
  for (auto& entry : std::filesystem::directory_iterator(dir_.path() / "LISTS")) {
    EXPECT_EQ(entry.path().filename(), "SHARED.BBS");
  }
  // A list of two hard links is not split: the change is refused and the file stays.
  std::filesystem::remove(dir_.path() / "ONE/FILES.BBS");
  dir_.Write("LISTS/SHARED.BBS", kList);
  std::filesystem::create_hard_link(dir_.path() / "LISTS/SHARED.BBS",
                                    dir_.path() / "ONE/FILES.BBS");
  dir_.Write("ONE/FOO.ZIP", kContent);
  EXPECT_FALSE(Delete());
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(std::filesystem::hard_link_count(dir_.path() / "ONE/FILES.BBS"), 2u);
  EXPECT_EQ(dir_.Read("LISTS/SHARED.BBS"), kList);
  EXPECT_NE(
      screen_.find("Unable to replace ONE\\FILES.BBS (DOS error 5: the list has other hard links"),
      std::string::npos)
      << screen_;
  EXPECT_TRUE(NoStrayFiles());
}

}  // namespace
