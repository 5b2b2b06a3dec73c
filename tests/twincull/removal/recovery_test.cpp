// What a stopped program left is finished at the next start of twincull (and of unnuke): a new
// list waiting beside its list takes its place when the change it carries happened on disk and is
// dropped otherwise; NUKED loses the records whose copy never arrived; what is missing is told.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kConfig =
    "TEMPAREA HOLD\r\nLOGFILE T.LOG\r\nAREA ONE\r\nAREA TWO LISTS\\TWO.LST\r\n";
const std::string kList = "A.ZIP a\r\nFOO.ZIP      foo\r\n | more\r\nB.ZIP b\r\n\x1A";
const std::string kWithout = "A.ZIP a\r\nB.ZIP b\r\n\x1A";
const std::string kRenamed = "A.ZIP a\r\nFOO!.ZIP     foo\r\n | more\r\nB.ZIP b\r\n\x1A";
const std::string kUnlisted = "A.ZIP a\r\nB.ZIP b\r\n";
const std::string kRestored = "A.ZIP a\r\nB.ZIP b\r\nFOO.ZIP      foo\r\n | more\r\n";

// Starts twincull on the board as a sysop would; it stops at once for want of a terminal, after
// the start has finished what was left. Answers its output.
std::string StartTwincull() {
  ProgramResult result = RunProgram(TWINCULL_BIN, {}, {"TWINCULL_QUIET=1"});
  EXPECT_EQ(result.exitCode, 99) << result.output;
  return result.output;
}

class Recovery : public testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("TWINCULL.CFG", kConfig);
    fs::create_directories(dir_.path() / "HOLD");
    fs::create_directories(dir_.path() / "TWO");
    for (const char* file : {"ONE/A.ZIP", "ONE/B.ZIP"}) dir_.Write(file, "x");
  }
  // The new lists still waiting anywhere on the board.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      if (entry.path().filename().string().starts_with("$$TWINCULL-"))
        left.push_back(entry.path().string());
    }
    return left;
  }
  TempDir dir_;
};

TEST_F(Recovery, ANewListTakesItsPlaceOnlyWhenItsChangeHappened) {
  struct Case {
    const char* what;
    std::string list;  // the list as the stop left it
    std::string left;  // the new list beside it
    std::vector<std::string> files;
    std::string after;
    std::string said;
  };
  const Case cases[] = {
      {"a removal whose file went",
       kList,
       kWithout,
       {},
       kWithout,
       "Finished a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      {"a removal whose file stayed",
       kList,
       kWithout,
       {"FOO.ZIP"},
       kList,
       "Dropped a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      {"a rename that happened",
       kList,
       kRenamed,
       {"FOO!.ZIP"},
       kRenamed,
       "Finished a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      {"a rename that did not",
       kList,
       kRenamed,
       {"FOO.ZIP"},
       kList,
       "Dropped a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      {"a restore whose file came back",
       kUnlisted,
       kRestored,
       {"FOO.ZIP"},
       kRestored,
       "Finished a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      {"a restore whose file did not",
       kUnlisted,
       kRestored,
       {},
       kUnlisted,
       "Dropped a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      // The copy was being written when the program stopped: never taken, even with the
      // stale entry's file gone.
      {"a copy cut short",
       kList,
       "A.ZIP a\r\nB.ZIP b",
       {},
       kList,
       "Dropped a stopped change of ONE\\FILES.BBS"},
      {"a copy cut inside a continuation line",
       "A.ZIP a\r\nFOO.ZIP foo\r\nB.ZIP b\r\n | more b\r\n",
       "A.ZIP a\r\nB.ZIP b\r\n | mo",
       {},
       "A.ZIP a\r\nFOO.ZIP foo\r\nB.ZIP b\r\n | more b\r\n",
       "Dropped a stopped change of ONE\\FILES.BBS"},
      {"a removal of a name listed twice, in two spellings",
       "FOO.ZIP foo\r\nA.ZIP a\r\nfoo.zip again\r\n | more\r\n",
       "A.ZIP a\r\n",
       {},
       "A.ZIP a\r\n",
       "Finished a stopped change of ONE\\FILES.BBS (FOO.ZIP)"},
      {"a Linux list",
       "a.zip a\nfoo.zip foo\nb.zip b\n",
       "a.zip a\nb.zip b\n",
       {},
       "a.zip a\nb.zip b\n",
       "Finished a stopped change of ONE\\FILES.BBS (foo.zip)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.path() / "ONE");
    for (const char* file : {"ONE/A.ZIP", "ONE/B.ZIP"}) dir_.Write(file, "x");
    dir_.Write("ONE/FILES.BBS", c.list);
    chmod((dir_.path() / "ONE/FILES.BBS").c_str(), 0640);
    dir_.Write("ONE/$$TWINCULL-Ab12Cd", c.left);
    for (const std::string& file : c.files) dir_.Write("ONE/" + file, "file");
    std::string said = StartTwincull();
    EXPECT_NE(said.find("\n" + c.said + "\n"), std::string::npos) << said;
    EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), c.after);
    struct stat st {};
    stat((dir_.path() / "ONE/FILES.BBS").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_NE(dir_.Read("T.LOG").find(c.said + "\r\n"), std::string::npos);
  }
}

TEST_F(Recovery, AlternateAndLinkedListsAndTheHoldingArea) {
  // An alternate list in a folder of lists, a list that is a link to one elsewhere.
  dir_.Write("LISTS/TWO.LST", kList);
  dir_.Write("LISTS/$$TWINCULL-Zz0000", kWithout);
  dir_.Write("SHARED/ONE.BBS", kList);
  fs::create_directories(dir_.path() / "ONE");
  fs::create_symlink("../SHARED/ONE.BBS", dir_.path() / "ONE/FILES.BBS");
  dir_.Write("SHARED/$$TWINCULL-Yy1111", kWithout);
  dir_.Write("ONE/FOO.ZIP", "stayed");
  // A copy to the holding area that never took its name: the file is still in its area.
  dir_.Write("HOLD/$$TWINCULL-Xx2222", "stay");
  std::string said = StartTwincull();
  EXPECT_EQ(dir_.Read("LISTS/TWO.LST"), kWithout);
  EXPECT_EQ(dir_.Read("SHARED/ONE.BBS"), kList);
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "ONE/FILES.BBS"));
  EXPECT_EQ(Waiting(), std::vector<std::string>{});
  for (const char* line : {"Finished a stopped change of LISTS\\TWO.LST (FOO.ZIP)",
                           "Dropped a stopped change of ONE\\FILES.BBS (FOO.ZIP)",
                           "Dropped a stopped copy: HOLD\\$$TWINCULL-Xx2222"}) {
    EXPECT_NE(said.find(std::string("\n") + line + "\n"), std::string::npos) << line << said;
  }
}

TEST_F(Recovery, NukedLosesRecordsWhoseCopyNeverArrivedAndTellsWhatIsMissing) {
  const std::string arrived = "ONE\\HELD.ZIP\r\nHELD.ZIP     held\r\n";
  const std::string marked = "ONE\\HELD.ZIP (held as HELD~1.ZIP)\r\nHELD.ZIP     again\r\n";
  const std::string neverArrived = "ONE\\FOO.ZIP\r\nFOO.ZIP      foo\r\n | more\r\n";
  const std::string gone = "ONE\\GONE.ZIP\r\nGONE.ZIP     emptied by hand\r\n";
  // Put back by unnuke, which stopped before the list took the entry.
  const std::string putBack = "TWO\\BACK.ZIP\r\nBACK.ZIP     back\r\n";
  dir_.Write("HOLD/NUKED", "stray\r\n" + arrived + neverArrived + gone + putBack + marked);
  dir_.Write("HOLD/HELD.ZIP", "1");
  dir_.Write("HOLD/HELD~1.ZIP", "2");
  dir_.Write("HOLD/STRAY.ZIP", "no record");
  dir_.Write("ONE/FILES.BBS", kList);
  dir_.Write("ONE/FOO.ZIP", "never left");
  dir_.Write("TWO/BACK.ZIP", "back");
  dir_.Write("LISTS/TWO.LST", "C.ZIP c\n");
  std::string said = StartTwincull();
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), "stray\r\n" + arrived + gone + marked);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
  EXPECT_EQ(dir_.Read("LISTS/TWO.LST"), "C.ZIP c\nBACK.ZIP     back\n");
  for (const char* line :
       {"Dropped the record of ONE\\FOO.ZIP: in its area, not held",
        "Listed TWO\\BACK.ZIP again in LISTS\\TWO.LST",
        "Dropped the record of TWO\\BACK.ZIP: in its area, not held",
        "Record without its held copy: ONE\\GONE.ZIP", "Held without a record: HOLD\\STRAY.ZIP"}) {
    EXPECT_NE(said.find(std::string("\n") + line + "\n"), std::string::npos) << line << said;
  }
  // Told once: what is missing stays missing, and is told again at the next start.
  said = StartTwincull();
  EXPECT_EQ(said.find("Dropped"), std::string::npos) << said;
  EXPECT_NE(said.find("\nRecord without its held copy: ONE\\GONE.ZIP\n"), std::string::npos)
      << said;
}

}  // namespace
