// Every file operation of a restore failed or killed in turn, with the holding area on the
// area's file system and on another: afterwards nothing is lost and nothing is there twice,
// a failure the program survives leaves everything as it was and says why with its DOS
// error, and once the next run has started the restore is done or undone, every list names only
// files that are there and every held copy has its record.
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

#include "common/board_lock.h"
#include "platform/dos_errors.h"
#include "tests/support/fault_hook.h"
#include "tests/support/fault_runs.h"
#include "tests/support/next_start.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "twincull/run/run_options.h"
#include "unnuke/restore_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent(20000, 'z');
const std::string kEntry = "FOO.ZIP      foo\r\n | more\r\n";
const std::string kRecord = "ONE\\FOO.ZIP\r\n" + kEntry;
const std::string kOtherRecord = "ONE\\BAR.ZIP\r\nBAR.ZIP      bar\r\n";
const std::string kList = "A.ZIP a\r\nB.ZIP b\r\n\x1A";
const std::string kListAfter = "A.ZIP a\r\nB.ZIP b\r\n" + kEntry + "\x1A";
constexpr int kKilled = 137;

// How the board stands before: NUKED with another record and the list there, or NUKED with
// this record alone and no list yet (so NUKED goes and the list is made).
enum class Board { kNukedStays, kNukedGoes };

std::string BoardName(Board board) {
  return board == Board::kNukedStays ? "NukedStays" : "NukedGoes";
}

void PrintTo(Board board, std::ostream* out) {
  *out << BoardName(board);
}

struct Fault {
  int failAt = 0;
  int error = 0;
  bool kill = false;
  bool crossDevice = false;  // the first rename meets another file system
  int calls = 0;
  int renames = 0;
};

int Step(Fault& fault, std::string_view op) {
  if (op == "rename" && fault.crossDevice && ++fault.renames == 1) return dos::kNotSameDevice;
  if (++fault.calls != fault.failAt) return 0;
  if (fault.kill) _exit(kKilled);
  return fault.error;
}

class RestoreFaultTest : public testing::Test {
 protected:
  void TearDown() override {
    if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
  }

  // Every run starts from the same board: a killed run's lock goes too, or the next run's calls
  // would differ from those counted.
  void ResetBoard(Board board) {
    for (const char* stale :
         {"ONE", "HOLD", "OUT", "T.LOG", "TRACE", "$$LIST.TMP", "$$NUKED.TMP", kBoardLockFile}) {
      fs::remove_all(dir_.path() / stale);
    }
    fs::create_directories(dir_.path() / "ONE");
    dir_.Write("ONE/A.ZIP", "a");
    dir_.Write("ONE/B.ZIP", "b");
    dir_.Write("HOLD/FOO.ZIP", kContent);
    dir_.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\nLOGFILE T.LOG\r\nAREA ONE\r\n");
    if (board == Board::kNukedStays) {
      dir_.Write("ONE/FILES.BBS", kList);
      dir_.Write("HOLD/NUKED", kOtherRecord + kRecord);
      dir_.Write("HOLD/BAR.ZIP", "bar");
    } else {
      dir_.Write("HOLD/NUKED", kRecord);
    }
  }

  // Restores FOO.ZIP in a child with the fault.
  static ChildRun RestoreInChild(Fault fault) {
    return RunInChild([&fault] {
      RunOptions.TempArea = "HOLD\\";
      RunOptions.LogFile = "T.LOG";
      {
        ScopedFaultHook steps([&fault](std::string_view op) { return Step(fault, op); });
        NukedList nuked = ReadNukedList();
        RestoreMatching(nuked, {AreaLine{"ONE", ""}}, UnnukeRequest{{}, {"FOO.ZIP"}, false});
      }
      return fault.calls;
    });
  }

  std::optional<std::string> Contents(const std::string& relative) const {
    if (!dir_.Exists(relative)) return std::nullopt;
    return dir_.Read(relative);
  }

  // The file is whole wherever it is; the list takes the entry only once the file is back,
  // NUKED lets the record go only once both are; a failure survived changed nothing and left
  // no scratch or partial copy. Answers whether the restore was done.
  bool CheckNothingLost(Board board, bool killed, bool crossDevice, const std::string& where) {
    return CheckNothingLost(board, killed, crossDevice, false, where);
  }

  // Once a stopped restore has met the next start (unnuke, listing), it is done or undone.
  void CheckAfterNextStart(Board board, bool killed, bool crossDevice, NextStartFindings& found,
                           const std::string& where) {
    if (found.StartAndCount(UNNUKE_BIN, dir_.path() / "ONE", dir_.path() / "HOLD", where)) {
      CheckNothingLost(board, killed, crossDevice, true, where + ", after the next start");
    }
  }

  bool CheckNothingLost(Board board, bool killed, bool crossDevice, bool restarted,
                        const std::string& where) {
    std::optional<std::string> inArea = Contents("ONE/FOO.ZIP"), held = Contents("HOLD/FOO.ZIP");
    std::optional<std::string> list = Contents("ONE/FILES.BBS"), nuked = Contents("HOLD/NUKED");
    std::optional<std::string> listBefore, listAfter = kListAfter, nukedBefore, nukedAfter;
    if (board == Board::kNukedStays) {
      listBefore = kList;
      nukedBefore = kOtherRecord + kRecord;
      nukedAfter = kOtherRecord;
    } else {
      listAfter = kEntry;
      nukedBefore = kRecord;
    }
    EXPECT_TRUE(inArea || held) << where << ": the file is lost";
    if (inArea) {
      EXPECT_EQ(*inArea, kContent) << where;
    }
    if (held) {
      EXPECT_EQ(*held, kContent) << where;
    }
    EXPECT_TRUE(list == listBefore || list == listAfter)
        << where << ": " << list.value_or("(none)");
    EXPECT_TRUE(nuked == nukedBefore || nuked == nukedAfter)
        << where << ": " << nuked.value_or("(none)");
    if (list == listAfter) {
      EXPECT_TRUE(inArea) << where;
    }
    if (nuked == nukedAfter) {
      EXPECT_TRUE(inArea && !held && list == listAfter) << where;
    }
    bool before = !inArea && held && list == listBefore && nuked == nukedBefore;
    bool done = inArea && !held && list == listAfter && nuked == nukedAfter;
    if (killed) {
      // Only inside a move to another file system may the copy and the held file both be there.
      if (inArea && held) {
        EXPECT_TRUE(crossDevice && list == listBefore && nuked == nukedBefore) << where;
      }
      if (restarted && !(inArea && held)) {
        EXPECT_TRUE(before || done) << where;
      }
      return done;
    }
    EXPECT_TRUE(before || done) << where;
    // A scratch file whose own erasing failed may stay once the restore is done.
    for (const char* folder : {".", "ONE", "HOLD"}) {
      if (done && folder == std::string(".")) continue;
      for (const auto& entry : fs::directory_iterator(dir_.path() / folder)) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("$")) << where << ": " << name << " left";
      }
    }
    return done;
  }

  // Steps the fault over every file operation of the restore; answers how many there were.
  int StepOverEveryCall(Board board, bool crossDevice, int error, bool kill,
                        NextStartFindings& found) {
    ResetBoard(board);
    int total = RestoreInChild(Fault{-1, 0, false, crossDevice}).calls;
    EXPECT_TRUE(Contents("ONE/FOO.ZIP")) << "the restore without faults";
    EXPECT_GT(total, 10);
    for (int n = 1; n <= total; ++n) {
      ResetBoard(board);
      Fault fault{n, error, kill, crossDevice};
      int exitCode = RestoreInChild(fault).exitCode;
      if (kill) {
        EXPECT_EQ(exitCode, kKilled);
      }
      std::string where = "call " + std::to_string(n) + " of " + std::to_string(total) +
                          (kill ? ", killed" : ", error " + std::to_string(error)) +
                          (crossDevice ? ", another file system" : "");
      bool done = CheckNothingLost(board, kill, crossDevice, where);
      std::string out = dir_.Read("OUT");
      CheckAfterNextStart(board, kill, crossDevice, found, where);
      if (kill) continue;
      if (exitCode == error) {
        EXPECT_NE(out.find("I/O error " + std::to_string(error)), std::string::npos)
            << where << ": " << out;
      } else if (!done) {
        EXPECT_EQ(exitCode, 0) << where;
        EXPECT_NE(out.find("(DOS error " + std::to_string(error)), std::string::npos)
            << where << ": " << out;
      }
    }
    return total;
  }

  TempDir dir_;
  std::string mounted_;
};

// A restore with NUKED staying or going, and the holding area on the area's file system or on
// another (true).
class RestoreStepTest : public RestoreFaultTest,
                        public testing::WithParamInterface<std::tuple<Board, bool>> {};

TEST_P(RestoreStepTest, EveryCallFailedOrKilled) {
  auto [board, crossDevice] = GetParam();
  int injected = 0;
  NextStartFindings found;
  for (int error : {dos::kAccessDenied, dos::kWriteError}) {
    injected += StepOverEveryCall(board, crossDevice, error, false, found);
  }
  injected += StepOverEveryCall(board, crossDevice, 0, true, found);
  found.Report(injected);
}

std::string StepName(const testing::TestParamInfo<std::tuple<Board, bool>>& param) {
  return BoardName(std::get<0>(param.param)) +
         (std::get<1>(param.param) ? "AcrossFileSystems" : "");
}

INSTANTIATE_TEST_SUITE_P(Restore, RestoreStepTest,
                         testing::Combine(testing::Values(Board::kNukedStays, Board::kNukedGoes),
                                          testing::Bool()),
                         StepName);

// The real program, its calls of one system call failed or killed by strace in turn; an EXDEV
// on the first renameat2 sends the file the way of another file system.
class StraceRestoreTest : public RestoreFaultTest,
                          public testing::WithParamInterface<std::tuple<Board, SystemCallFault>> {};

TEST_P(StraceRestoreTest, FailsOrKillsEveryCall) {
  auto [board, fault] = GetParam();
  std::string strace = ToolPath("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  ResetBoard(board);
  if (RunProgram(strace, {"-f", "-o", "/dev/null", UNNUKE_BIN, "--version"}).exitCode != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  NextStartFindings found;
  int injected = StraceEveryCall(
      strace, {&fault, 1}, {UNNUKE_BIN, "FOO.ZIP"}, [this, board] { ResetBoard(board); },
      [this, board, &found](const ProgramResult& result, const SystemCallFault& tried,
                            bool killed, const std::string& inject) {
        bool crossDevice = std::string(tried.syscall) == "renameat2" && !killed;
        bool done = CheckNothingLost(board, killed, crossDevice, inject);
        CheckAfterNextStart(board, killed, crossDevice, found, inject);
        // A program that could not even start (its libraries unread) changed nothing.
        if (!killed && !done && result.exitCode != 127) {
          EXPECT_TRUE(result.output.find("(DOS error ") != std::string::npos ||
                      result.output.find("I/O error ") != std::string::npos)
              << inject << ": " << result.output;
        }
      });
  found.Report(injected);
}

const SystemCallFault kCalls[] = {
    {"openat", "EACCES"}, {"read", "EIO"},        {"write", "ENOSPC"},
    {"fsync", "EIO"},     {"close", "ENOSPC"},    {"fchmod", "EPERM"},
    {"rename", "EACCES"}, {"renameat2", "EXDEV"}, {"unlink", "EACCES"}};

std::string CallName(const testing::TestParamInfo<std::tuple<Board, SystemCallFault>>& param) {
  return BoardName(std::get<0>(param.param)) + "_" + std::get<1>(param.param).syscall;
}

INSTANTIATE_TEST_SUITE_P(Restore, StraceRestoreTest,
                         testing::Combine(testing::Values(Board::kNukedStays, Board::kNukedGoes),
                                          testing::ValuesIn(kCalls)),
                         CallName);

// A stop signal at each call of a restore's own steps, and of the writes of its lines between
// them: the record is put back whole or stays held, the lock and every scratch file go, and
// the program ends by the signal.
class StopSignalRestoreTest : public RestoreFaultTest, public testing::WithParamInterface<Board> {};

TEST_P(StopSignalRestoreTest, AtEveryCallOfItsSteps) {
  Board board = GetParam();
  std::string strace = ToolPath("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  ResetBoard(board);
  if (RunProgram(strace, {"-f", "-o", "/dev/null", UNNUKE_BIN, "--version"}).exitCode != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  const char* const syscalls[] = {"write",  "fsync",     "fchmod", "fchown",
                                  "rename", "renameat2", "unlink", "utimensat"};
  int injected = StraceSignalEveryCall(
      strace, syscalls, {UNNUKE_BIN, "FOO.ZIP"}, [this, board] { ResetBoard(board); },
      [this, board](const ProgramResult& result, int signalNumber, const std::string& inject) {
        EXPECT_EQ(result.exitCode, 128 + signalNumber) << inject << ": " << result.output;
        CheckNothingLost(board, false, false, inject);
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
          std::string name = entry.path().filename().string();
          EXPECT_FALSE(name.starts_with("$")) << inject << ": " << name << " left";
        }
      });
  std::printf("%d stop signals injected\n", injected);
}

INSTANTIATE_TEST_SUITE_P(Restore, StopSignalRestoreTest,
                         testing::Values(Board::kNukedStays, Board::kNukedGoes),
                         [](const testing::TestParamInfo<Board>& param) {
                           return BoardName(param.param);
                         });

// The area on a full file system of its own: the copy from the holding area cannot be made,
// and the message gives the host's own words for that.
TEST_F(RestoreFaultTest, AFullAreaOnAnotherFileSystemKeepsTheFileHeld) {
  ResetBoard(Board::kNukedStays);
  fs::path area = dir_.path() / "ONE";
  if (mount("tmpfs", area.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  mounted_ = area.string();
  dir_.Write("ONE/FILES.BBS", kList);
  {
    std::ofstream filler(area / "FILLER", std::ios::binary);
    std::string block(512, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
           filler.flush()) {
    }
  }
  ProgramResult result = RunProgram(UNNUKE_BIN, {"FOO.ZIP"});
  fs::remove(area / "FILLER");
  std::string unwrapped = result.output;
  std::erase(unwrapped, '\n');  // a long line wraps at the screen's edge
  EXPECT_NE(
      unwrapped.find(
          "Unable to copy HOLD\\FOO.ZIP to ONE\\FOO.ZIP (DOS error 101: No space left on device)"),
      std::string::npos)
      << result.output;
  CheckNothingLost(Board::kNukedStays, false, true, "a full area");
  EXPECT_EQ(Contents("HOLD/FOO.ZIP"), kContent);
}

}  // namespace
