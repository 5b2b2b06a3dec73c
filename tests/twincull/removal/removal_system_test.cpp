// The real file operations failed from outside: a full tmpfs, a second file system, errors
// and kills injected into system calls by strace, and root without its power over permissions.
// Each test skips where the tool it needs is missing or not allowed here.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/support/fault_runs.h"
#include "tests/support/list_check.h"
#include "tests/support/next_start.h"
#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kList = "A.ZIP a\r\nFOO.ZIP foo\r\n | more\r\nB.ZIP b\r\n";
const std::string kListAfterRemoval = "A.ZIP a\r\nB.ZIP b\r\n";
const std::string kListAfterRename = "A.ZIP a\r\nFOO!.ZIP     foo\r\n | more\r\nB.ZIP b\r\n";
const std::string kContent(20000, 'z');
const std::string kOlderHeld = "an older held copy";
const std::string kOlderRecord = "X:\\OLD\\FOO.ZIP\r\nFOO.ZIP older\r\n";

class SystemRemovalTest : public testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& mounted : mounts_) umount2(mounted.c_str(), MNT_DETACH);
  }

  // A fresh board: area ONE (on `areaDir`), the run tables, the file list.
  void MakeBoard(const std::string& areaDir = "ONE", const std::string& listPath = "") {
    for (const char* stale : {"ONE", "LISTS", "$$FILES.TMP"})
      std::filesystem::remove_all(dir_.path() / stale);
    dir_.Write("$AREA.TMP", areaDir + "\\\r\n");
    dir_.Write("$ALT_DSC.TMP", listPath + "\r\n");
    dir_.Write("$FILES.TMP", "FOO.ZIP AA\r\n");
    dir_.Write(listPath.empty() ? areaDir + "/FILES.BBS" : listPath, kList);
    dir_.Write(areaDir + "/FOO.ZIP", kContent);
    dir_.Write(areaDir + "/A.ZIP", "a");
    dir_.Write(areaDir + "/B.ZIP", "b");
  }

  // Mounts a tmpfs of `size` at `relative`; false when this machine does not allow it.
  bool MountTmpfs(const std::string& relative, const std::string& size) {
    std::filesystem::path target = dir_.path() / relative;
    std::filesystem::create_directories(target);
    if (mount("tmpfs", target.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) return false;
    mounts_.push_back(target.string());
    return true;
  }

  // Fills the file system holding `relative` to its last byte.
  void Fill(const std::string& relative) {
    std::ofstream filler(dir_.path() / relative / "FILLER", std::ios::binary);
    std::string block(512, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
           filler.flush()) {
    }
  }

  TempDir dir_;
  std::vector<std::string> mounts_;
};

TEST_F(SystemRemovalTest, HoldingAreaOnAnotherFileSystemFullOrNot) {
  if (!MountTmpfs("HOLD", "64k")) GTEST_SKIP() << "tmpfs cannot be mounted here";
  MakeBoard();
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0604);
  ProgramResult result = RunProgram(REMOVAL_DRIVER, {"-hHOLD\\", "FOO.ZIP AA"});
  EXPECT_NE(result.output.find("FOO.ZIP AA: yes"), std::string::npos) << result.output;
  EXPECT_EQ(dir_.Read("HOLD/FOO.ZIP"), kContent);
  struct stat st {};
  stat((dir_.path() / "HOLD/FOO.ZIP").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfterRemoval);

  // Full: the file and its entry stay, and no partial copy is left.
  std::filesystem::remove(dir_.path() / "HOLD/FOO.ZIP");
  Fill("HOLD");
  MakeBoard();
  result = RunProgram(REMOVAL_DRIVER, {"-hHOLD\\", "FOO.ZIP AA"});
  EXPECT_NE(result.output.find("Unable to move ONE\\FOO.ZIP to HOLD\\FOO.ZIP (DOS error 101"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("FOO.ZIP AA: no"), std::string::npos);
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
  EXPECT_FALSE(dir_.Exists("HOLD/FOO.ZIP"));
  for (auto& entry : std::filesystem::directory_iterator(dir_.path() / "HOLD")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("$$")) << entry.path();
  }
}

TEST_F(SystemRemovalTest, FullDiskUnderTheListOrTheWorkingDirectory) {
  if (!MountTmpfs("FULL", "64k")) GTEST_SKIP() << "tmpfs cannot be mounted here";
  // The list's own file system is full: its replacement cannot be written.
  MakeBoard("FULL/ONE");
  dir_.Write("FULL/ONE/FOO.ZIP", "1");
  dir_.Write("FULL/ONE/FILES.BBS", kList + std::string(6000, '#'));
  Fill("FULL");
  ProgramResult result = RunProgram(REMOVAL_DRIVER, {"FOO.ZIP AA"});
  EXPECT_NE(result.output.find("Unable to replace FULL/ONE\\FILES.BBS (DOS error 101"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(dir_.Read("FULL/ONE/FILES.BBS"), kList + std::string(6000, '#'));
  EXPECT_TRUE(dir_.Exists("$$FILES.TMP"));

  // The working directory is full: a removal writes nothing there, so it goes ahead.
  std::filesystem::remove(dir_.path() / "FULL/FILLER");
  std::filesystem::remove_all(dir_.path() / "FULL/ONE");
  MakeBoard();
  for (const char* table : {"$AREA.TMP", "$ALT_DSC.TMP", "$FILES.TMP"}) {
    std::filesystem::copy_file(dir_.path() / table, dir_.path() / "FULL" / table);
  }
  std::filesystem::current_path(dir_.path() / "FULL");
  std::ofstream(dir_.path() / "FULL/$AREA.TMP") << (dir_.path() / "ONE").string() << "/\r\n";
  Fill("FULL");
  result = RunProgram(REMOVAL_DRIVER, {"FOO.ZIP AA"});
  std::filesystem::current_path(dir_.path());
  EXPECT_NE(result.output.find("FOO.ZIP AA: yes"), std::string::npos) << result.output;
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kListAfterRemoval);
  EXPECT_FALSE(dir_.Exists("ONE/FOO.ZIP"));
  EXPECT_FALSE(dir_.Exists("FULL/$$FILES.TMP"));
}

// NUKED cannot take the record: the file is not moved, so nothing is held without its record,
// and the run goes on.
TEST_F(SystemRemovalTest, ARecordThatCannotBeWrittenKeepsTheFile) {
  MakeBoard();
  dir_.Write("HOLD/NUKED", kOlderRecord);
  chmod((dir_.path() / "HOLD/NUKED").c_str(), 0444);
  ProgramResult result = RunProgram(REMOVAL_DRIVER, {"-hHOLD\\", "FOO.ZIP AA"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Unable to write HOLD\\NUKED (DOS error 5"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("FOO.ZIP AA: no"), std::string::npos) << result.output;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), kOlderRecord);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() / "HOLD"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SystemRemovalTest, WithoutRootsPowerOverPermissions) {
  std::string setpriv = ToolPath("setpriv");
  if (setpriv.empty() || geteuid() != 0) GTEST_SKIP() << "setpriv as root is not available";
  const std::vector<std::string> weak = {"--inh-caps=-dac_override,-fowner",
                                         "--bounding-set=-dac_override,-fowner", REMOVAL_DRIVER};
  auto run = [&](std::vector<std::string> arguments) {
    std::vector<std::string> all = weak;
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(setpriv, all);
  };
  // The area directory is not writable: the file cannot go, so its entry stays.
  MakeBoard("ONE", "LISTS/GAMES.LST");
  chmod((dir_.path() / "ONE").c_str(), 0555);
  ProgramResult result = run({"FOO.ZIP AA"});
  if (result.exitCode == 127 || result.output.find("setpriv:") != std::string::npos) {
    GTEST_SKIP() << "setpriv cannot drop capabilities here: " << result.output;
  }
  EXPECT_NE(result.output.find("Unable to delete ONE\\FOO.ZIP (DOS error 5"), std::string::npos)
      << result.output;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("LISTS/GAMES.LST"), kList);
  chmod((dir_.path() / "ONE").c_str(), 0755);

  // The list's directory is not writable: the list cannot be replaced, so the file stays too.
  // The list, its alternate list setting and its directory; the list as the message names it.
  const TestCase<std::tuple<std::string, std::string, std::string>, std::string> places[] = {
      {{"ONE/FILES.BBS", "", "ONE"}, "ONE\\FILES.BBS"},
      {{"LISTS/GAMES.LST", "LISTS/GAMES.LST", "LISTS"}, "LISTS/GAMES.LST"},
  };
  // The list's name where the message gives it; the whole output where it does not.
  CheckTable(places, [&](const std::tuple<std::string, std::string, std::string>& place,
                         const std::string& shown) {
    const auto& [file, alternate, dir] = place;
    MakeBoard("ONE", alternate);
    chmod((dir_.path() / dir).c_str(), 0555);
    ProgramResult refused = run({"FOO.ZIP AA"});
    EXPECT_EQ(dir_.Read(file), kList);
    EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
    chmod((dir_.path() / dir).c_str(), 0755);
    bool told =
        refused.output.find("Unable to replace " + shown + " (DOS error 5") != std::string::npos;
    return told ? shown : refused.output;
  });

  // A read-only file stays, with its entry.
  MakeBoard();
  chmod((dir_.path() / "ONE/FOO.ZIP").c_str(), 0444);
  result = run({"FOO.ZIP AA"});
  EXPECT_NE(result.output.find("FILE LOCKED - ACCESS DENIED"), std::string::npos) << result.output;
  EXPECT_EQ(dir_.Read("ONE/FOO.ZIP"), kContent);
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kList);
}

// Every entry names a file that is there. The one window left is the list's own rename after
// the file went: a run cut off there, or told that the list could not be replaced, leaves the
// list as it was; a killed or told run leaves the new list waiting beside it.
void CheckEveryEntryNamesAFile(const TempDir& dir, bool rename, const ProgramResult& result,
                               bool killed, const std::string& where) {
  std::vector<std::string> orphans =
      EntriesWithoutFiles(dir.path() / "ONE/FILES.BBS", dir.path() / "ONE");
  if (orphans.empty()) return;
  bool stopped =
      !rename && result.exitCode != 0 && result.output.find("I/O error ") != std::string::npos;
  bool told = !rename && result.output.find("Unable to replace ONE\\FILES.BBS (DOS error") !=
                             std::string::npos;
  EXPECT_TRUE(killed || stopped || told) << where << ": " << orphans.front() << " has no file";
  EXPECT_EQ(dir.Read("ONE/FILES.BBS"), kList) << where;
  if (killed || told) {
    std::vector<std::string> waiting = {rename ? kListAfterRename : kListAfterRemoval};
    EXPECT_EQ(WaitingLists(dir.path() / "ONE"), waiting) << where;
  }
}

// Checks what a run left: nothing lost, every entry naming a file, and a failure it survived
// shown with its DOS error.
void CheckNothingLost(const TempDir& dir, bool rename, const ProgramResult& result, bool killed,
                      const std::string& where) {
  CheckEveryEntryNamesAFile(dir, rename, result, killed, where);
  std::string list = dir.Read("ONE/FILES.BBS");
  EXPECT_EQ(dir.Read("HOLD/FOO.ZIP"), kOlderHeld) << where;
  bool done = false;
  if (rename) {
    bool old = dir.Exists("ONE/FOO.ZIP"), renamed = dir.Exists("ONE/FOO!.ZIP");
    EXPECT_NE(old, renamed) << where;
    EXPECT_EQ(dir.Read(old ? "ONE/FOO.ZIP" : "ONE/FOO!.ZIP"), kContent) << where;
    EXPECT_EQ(list, old ? kList : list == kList ? kList : kListAfterRename) << where;
    done = renamed && list == kListAfterRename;
  } else {
    bool inArea = dir.Exists("ONE/FOO.ZIP");
    EXPECT_EQ(dir.Read(inArea ? "ONE/FOO.ZIP" : "HOLD/FOO~1.ZIP"), kContent) << where;
    EXPECT_EQ(list, inArea ? kList : list == kList ? kList : kListAfterRemoval) << where;
    done = !inArea && list == kListAfterRemoval;
  }
  if (killed) return;
  // Only a new list that could not take its place after its file went waits on.
  bool told =
      result.output.find("Unable to replace ONE\\FILES.BBS (DOS error") != std::string::npos;
  for (const char* sub : {"ONE", "HOLD"}) {
    for (auto& entry : std::filesystem::directory_iterator(dir.path() / sub)) {
      std::string name = entry.path().filename().string();
      bool waiting = told && sub == std::string("ONE") && name.starts_with("$$TWINCULL-");
      EXPECT_FALSE(name.starts_with("$$") && !waiting) << where << ": " << name;
    }
  }
  if (result.exitCode != 0) {
    // A fatal stop names its error; a program that could not even start changed nothing.
    EXPECT_TRUE(result.output.find("I/O error ") != std::string::npos || result.exitCode == 127)
        << where << ": " << result.output;
  } else if (!done) {
    EXPECT_NE(result.output.find("(DOS error "), std::string::npos)
        << where << ": " << result.output;
  }
}

// A removal to the holding area or a rename (true), its calls of one system call failed or
// killed by strace in turn, one run each.
class StraceRemovalTest : public SystemRemovalTest,
                          public testing::WithParamInterface<std::tuple<bool, SystemCallFault>> {};

TEST_P(StraceRemovalTest, FailsOrKillsEveryCall) {
  auto [rename, fault] = GetParam();
  std::string strace = ToolPath("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  MakeBoard();
  if (RunProgram(strace, {"-f", "-o", "/dev/null", REMOVAL_DRIVER}).exitCode != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  std::vector<std::string> command = {REMOVAL_DRIVER, "-hHOLD\\", "FOO.ZIP AA"};
  if (rename) command.insert(command.begin() + 1, "-rename");
  NextStartFindings found;
  int injected = StraceEveryCall(
      strace, {&fault, 1}, command,
      [this] {
        MakeBoard();
        std::filesystem::remove_all(dir_.path() / "HOLD");
        dir_.Write("HOLD/FOO.ZIP", kOlderHeld);
        dir_.Write("HOLD/NUKED", kOlderRecord);
        dir_.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\nAREA ONE\r\n");
      },
      [&](const ProgramResult& result, const SystemCallFault&, bool killed,
          const std::string& inject) {
        std::string where = inject + (rename ? " (rename)" : " (removal)");
        CheckNothingLost(dir_, rename, result, killed, where);
        found.StartAndCount(TWINCULL_BIN, dir_.path() / "ONE", dir_.path() / "HOLD", where);
      });
  found.Report(injected);
}

const SystemCallFault kCalls[] = {
    {"openat", "EACCES"}, {"read", "EIO"},         {"write", "ENOSPC"},
    {"fsync", "EIO"},     {"close", "ENOSPC"},     {"fchmod", "EPERM"},
    {"rename", "EXDEV"},  {"renameat2", "EACCES"}, {"unlink", "EACCES"}};

std::string CallName(const testing::TestParamInfo<std::tuple<bool, SystemCallFault>>& param) {
  return std::get<1>(param.param).syscall;
}

// A rename, and a held copy taking its name, make a name without replacing another (renameat2).
INSTANTIATE_TEST_SUITE_P(Removal, StraceRemovalTest,
                         testing::Combine(testing::Values(false), testing::ValuesIn(kCalls)),
                         CallName);
// A rename deletes nothing: every call but the last, unlink.
INSTANTIATE_TEST_SUITE_P(Rename, StraceRemovalTest,
                         testing::Combine(testing::Values(true),
                                          testing::ValuesIn(std::begin(kCalls),
                                                            std::end(kCalls) - 1)),
                         CallName);

}  // namespace
