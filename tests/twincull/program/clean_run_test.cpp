// -GO --clean on the sample board: the unattended run holds exactly the copies a report-only run
// names, keeps every list consistent, reports what went, and ends with an exit code a script can
// read; unnuke brings every copy back.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/options_session.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Exit code the tests expect when a run ended but left work undone: an area could not be read, or
// a copy could not be removed or renamed.
constexpr int kIncomplete = 98;
// Exit code of a run turned away because another process holds $TWINCULL.LCK.
constexpr int kAnotherRun = 32;
// Appended to TWINCULL.CFG to set a holding area. Tests that expect the run to succeed also create
// HOLD in the board's folder; without it the run stops with DOS error 3 before changing anything.
const std::string kHoldingArea = "TEMPAREA C:\\HOLD\r\n";
// Text a clean run appends to each pair line of its report. A report-only line "X dupe of Y"
// becomes "X dupe of Y, held in C:\HOLD\".
const std::string kHeld = ", held in C:\\HOLD\\";
// The sample board's NOLIST area has no list; with this one every area can be read.
const std::string kNoListList = "README.TXT   How this area came to be\r\n";

using Names = std::set<std::string>;

// Keeps report lines in their original order, so two reports can be compared pair by pair by
// position.
std::vector<std::string> PairLines(const std::string& report) {
  std::vector<std::string> pairs;
  for (const std::string& line : Lines(report)) {
    if (line.find(" dupe of ") != std::string::npos) pairs.push_back(line);
  }
  return pairs;
}

// What one area's folder and list hold.
struct AreaState {
  // Names in the area's folder and names in its list. The defaulted == lets whole maps of areas be
  // compared in one expectation.
  Names files, listed;
  bool operator==(const AreaState&) const = default;
};

// Keyed by the folder prefix the report spells, such as "LINUX-FILES\\". These are the same keys
// ReferenceRun puts into named, so each area's expected losses can be looked up directly.
std::map<std::string, AreaState> AreaStates(const TempDir& board) {
  std::map<std::string, AreaState> states;
  for (const SampleArea& area : kSampleAreas) {
    states[area.reportDir] = {FileNames(board.path() / area.folder),
                              ListedNames(board.path() / area.list)};
  }
  return states;
}

// Takes `from` by value, so the caller's set is left as it was. Names in `taken` that are not in
// `from` are ignored.
Names Minus(Names from, const Names& taken) {
  for (const std::string& name : taken) from.erase(name);
  return from;
}

// Gives "" for output with no lines, so an expectation on the last line needs no guard.
std::string LastLine(const std::string& output) {
  std::vector<std::string> lines = Lines(output);
  return lines.empty() ? "" : lines.back();
}

// ReferenceRun fills referenceReport, referencePairs, namedPaths and named from a report-only run.
// MakeBoard fills board. Tests that check which copies went call ReferenceRun before they read
// named.
class CleanRun : public testing::Test {
 protected:
  // The pair lines of a report-only -GO run on another copy of the board, with `extra` lines in
  // its configuration, and the copies they name, by area.
  void ReferenceRun(const std::string& extra = "") {
    // A separate copy, so the report-only run leaves nothing behind in `board`.
    TempDir reference;
    CopySampleBoard(reference);
    reference.Write("TWINCULL.CFG", reference.Read("TWINCULL.CFG") + extra);
    ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, SampleBoardEnvironment(reference));
    // A fatal assertion here ends only this helper; the calling test goes on with empty reference
    // data.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    referenceReport = Lines(reference.Read("TWINCULL.RPT"));
    referencePairs = PairLines(reference.Read("TWINCULL.RPT"));
    for (const std::string& line : referencePairs) {
      // The copy's path is the text before the first '('. The last backslash splits it into a
      // folder prefix, which keeps its backslash and keys named, and a file name:
      // "LINUX-FILES\\FOO.ZIP" gives "LINUX-FILES\\" and "FOO.ZIP". Without a backslash, rfind's
      // npos plus one is 0, so the key is "" and the whole path is the name.
      std::string path = line.substr(0, line.find('('));
      size_t cut = path.rfind('\\') + 1;
      named[path.substr(0, cut)].insert(path.substr(cut));
      namedPaths.push_back(path);
    }
    // With no pairs, every later comparison would pass while proving nothing.
    ASSERT_FALSE(referencePairs.empty());
  }

  // The sample board with `extra` lines in its configuration.
  void MakeBoard(const std::string& extra) {
    CopySampleBoard(board);
    board.Write("TWINCULL.CFG", board.Read("TWINCULL.CFG") + extra);
  }

  ProgramResult Clean() {
    return RunProgram(TWINCULL_BIN, {"-GO", "--clean"}, SampleBoardEnvironment(board));
  }

  // Each area lost exactly the copies the reference run named, from its folder and its list.
  void ExpectNamedCopiesGone(const std::map<std::string, AreaState>& before) {
    // Areas are taken from `before`. after[area] inserts an empty state for a missing area, so a
    // vanished area shows up as a mismatch rather than a crash.
    std::map<std::string, AreaState> after = AreaStates(board);
    for (const auto& [area, state] : before) {
      SCOPED_TRACE(area);
      // An area the reference run named nothing in must come out exactly as it was.
      Names gone = named.contains(area) ? named.at(area) : Names{};
      EXPECT_EQ(after[area].files, Minus(state.files, gone));
      EXPECT_EQ(after[area].listed, Minus(state.listed, gone));
    }
  }

  TempDir board;
  // namedPaths keeps report order, because the "Removing:" lines on the console are checked in
  // that same order.
  std::vector<std::string> referenceReport, referencePairs, namedPaths;
  std::map<std::string, Names> named;
};

TEST_F(CleanRun, HoldsWhatTheReportNamesAndUnnukeBringsItBack) {
  ReferenceRun();
  MakeBoard(kHoldingArea);
  fs::create_directory(board.path() / "HOLD");
  // Gives NOLIST a list so all six areas can be read and the run can end with code 0 rather than
  // kIncomplete.
  board.Write("FILES/NOLIST/FILES.BBS", kNoListList);
  std::map<std::string, AreaState> before = AreaStates(board);
  // Full bytes are kept to check, after unnuke, that every restored copy is byte for byte what it
  // was.
  std::map<std::string, std::string> bytesBefore = BoardFiles(board);

  ProgramResult result = Clean();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  ExpectNamedCopiesGone(before);

  // The morning mail: a line per area, what went, totals of what went, "Done.".
  std::vector<std::string> lines = Lines(result.output);
  // Everything from index 3 up to this banner is the area list. The first three output lines are
  // not checked.
  auto kind = std::find(lines.begin(), lines.end(),
                        "CLEAN MODE: Duplicates are held in C:\\HOLD\\, see TWINCULL.RPT...");
  ASSERT_NE(kind, lines.end()) << result.output;
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, kind),
            (std::vector<std::string>{"Reading file areas...", "C:\\FILES\\UPLOADS",
                                      "C:\\FILES\\UTILS", "C:\\FILES\\ARCHIVE", "C:\\FILES\\CDROM",
                                      "C:\\FILES\\NOLIST", "LINUX-FILES", "Sorting list..."}));
  // Each *++kind steps one line forward: "Checking for Dupes...", then one "Removing:" line per
  // reference pair, then the totals.
  ASSERT_EQ(*++kind, "Checking for Dupes...");
  for (const std::string& path : namedPaths) EXPECT_EQ(*++kind, "Removing: " + path);
  // 11 deleted agrees with the "11 restored" that unnuke reports below.
  EXPECT_EQ(std::vector<std::string>(kind + 1, lines.end()),
            (std::vector<std::string>{"Total Directories: 6", "Total Files: 23",
                                      "Duplicates Deleted: 11", "Space Saved: 7.9K", "Done."}))
      << result.output;

  // The report: the report-only run's frame and pairs, each saying where its copy went.
  std::vector<std::string> report = Lines(board.Read("TWINCULL.RPT"));
  // The expected report is the reference report with kHeld appended to each pair line and every
  // other line unchanged.
  std::vector<std::string> expected = referenceReport;
  for (std::string& line : expected) {
    if (line.find(" dupe of ") != std::string::npos) line += kHeld;
  }
  // Sizes are asserted first, so the element comparisons below cannot run past the end of either
  // report.
  ASSERT_EQ(report.size(), expected.size());
  // The header's time of day is the run's own.
  EXPECT_TRUE(report[0].starts_with(std::string(14, ' ') + "Start Twincull Duplicate File Report"));
  EXPECT_EQ(std::vector<std::string>(report.begin() + 1, report.end()),
            std::vector<std::string>(expected.begin() + 1, expected.end()));
  // The log says which kind of run it was.
  std::vector<std::string> log = Lines(board.Read("TWINCULL.LOG"));
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "CLEAN MODE: Duplicates are held in C:\\HOLD\\, see TWINCULL.RPT..."),
            log.end());

  // unnuke brings every copy back, into its folder under the name its disk spelled, and its
  // entry into its list; copies held under a taken name come back as well.
  ProgramResult restore = RunProgram(UNNUKE_BIN, {"*.*"}, SampleBoardEnvironment(board));
  EXPECT_EQ(restore.exitCode, 0) << restore.output;
  EXPECT_NE(restore.output.find("11 restored, 0 skipped."), std::string::npos) << restore.output;
  EXPECT_EQ(AreaStates(board), before);
  std::map<std::string, std::string> bytesAfter = BoardFiles(board);
  for (const auto& [file, bytes] : bytesBefore) {
    // Lists, .LST files and the program's own TWINCULL.* files are rewritten by the runs, so they
    // are left out. Every other file must come back byte for byte.
    if (!file.starts_with("TWINCULL.") && !file.ends_with(".BBS") && !file.ends_with(".bbs") &&
        !file.ends_with(".LST")) {
      EXPECT_EQ(bytesAfter[file], bytes) << file;
    }
  }
}

TEST_F(CleanRun, AnAreaThatCouldNotBeReadEndsTheRunWithItsOwnCode) {
  // As shipped, the sample board's NOLIST area has no list.
  MakeBoard(kHoldingArea);
  fs::create_directory(board.path() / "HOLD");
  ProgramResult result = Clean();
  EXPECT_EQ(result.exitCode, kIncomplete) << result.output;
  std::vector<std::string> lines = Lines(result.output);
  for (const char* line : {"1 of 6 areas could not be read", "Duplicates Deleted: 11", "Done."}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(CleanRun, WithoutAHoldingAreaThatCanBeWrittenNothingChanges) {
  struct Case {
    const char* what;
    std::string config;
    std::string line;
  };
  // One case has no TEMPAREA at all; the other names a folder that was never created. Both must
  // stop with code 99 and leave every file untouched.
  const Case cases[] = {
      {"no TEMPAREA", "",
       "--clean needs a holding area: set TEMPAREA (or -T) to a folder that exists and can be "
       "written."},
      {"no such folder", kHoldingArea,
       "TEMPAREA C:\\HOLD\\ cannot hold removed files (DOS error 3: No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    CopySampleBoard(fresh);
    fresh.Write("TWINCULL.CFG", fresh.Read("TWINCULL.CFG") + c.config);
    std::map<std::string, std::string> before = BoardFiles(fresh);
    ProgramResult result =
        RunProgram(TWINCULL_BIN, {"-GO", "--clean"}, SampleBoardEnvironment(fresh));
    EXPECT_EQ(result.exitCode, 99) << result.output;
    EXPECT_EQ(LastLine(result.output), c.line);
    EXPECT_EQ(BoardFiles(fresh), before);
  }
}

TEST_F(CleanRun, ACopyThatCouldNotGoIsCountedApartAndReportedWithItsReason) {
  ReferenceRun();
  MakeBoard(kHoldingArea);
  fs::create_directory(board.path() / "HOLD");
  board.Write("FILES/NOLIST/FILES.BBS", kNoListList);
  // The Linux area's list cannot be replaced: its copies stay, with their entries.
  fs::permissions(board.path() / "linux-files/files.bbs", fs::perms::owner_write,
                  fs::perm_options::remove);
  // at() throws if the reference named no copies in that area. The assertion pins the count the
  // messages below depend on.
  size_t stayed = named.at("LINUX-FILES\\").size();
  ASSERT_EQ(stayed, 3u);
  ProgramResult result = Clean();
  EXPECT_EQ(result.exitCode, kIncomplete) << result.output;
  std::vector<std::string> lines = Lines(result.output);
  auto shown = std::find(lines.begin(), lines.end(), "3 copies could not be removed");
  ASSERT_NE(shown, lines.end()) << result.output;
  EXPECT_EQ(std::vector<std::string>(shown + 1, lines.end()),
            (std::vector<std::string>{"Total Directories: 6", "Total Files: 23",
                                      "Duplicates Deleted: 8", "Space Saved: 6.2K", "Done."}));
  std::vector<std::string> log = Lines(board.Read("TWINCULL.LOG"));
  EXPECT_NE(std::find(log.begin(), log.end(), "3 copies could not be removed"), log.end());
  // The Linux folder must still hold exactly the files shipped in the example board.
  EXPECT_EQ(FileNames(board.path() / "linux-files"),
            FileNames(fs::path(SOURCE_DIR) / "examples/board/linux-files"));

  std::vector<std::string> pairs = PairLines(board.Read("TWINCULL.RPT"));
  ASSERT_EQ(pairs.size(), referencePairs.size());
  // Pairs are compared by position; this relies on both runs reporting pairs in the same order.
  for (size_t n = 0; n < pairs.size(); ++n) {
    const std::string& reference = referencePairs[n];
    if (reference.starts_with("LINUX-FILES\\")) {
      EXPECT_EQ(pairs[n],
                reference +
                    ", not removed: Unable to replace LINUX-FILES\\FILES.BBS (DOS error 5: "
                    "Permission denied)");
    } else {
      EXPECT_EQ(pairs[n], reference + kHeld);
    }
  }
}

TEST(CleanRunCounts, OneCopyThatCouldNotGoIsOneCopy) {
  for (std::string extra : {"", "RENAMEINSTEAD\r\n"}) {
    SCOPED_TRACE(extra);
    TempDir board;
    // A two-area board with one duplicate, FOO.ZIP. TWO's list is made read-only so the single
    // copy cannot go, whether it would be held or, with RENAMEINSTEAD, renamed.
    board.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\n" + extra + "AREA ONE\r\nAREA TWO\r\n");
    board.Write("ONE/FILES.BBS", "FOO.ZIP one\r\n");
    board.Write("TWO/FILES.BBS", "FOO.ZIP two\r\n");
    board.Write("ONE/FOO.ZIP", "foo");
    board.Write("TWO/FOO.ZIP", "foo");
    fs::create_directory(board.path() / "HOLD");
    fs::permissions(board.path() / "TWO/FILES.BBS", fs::perms::owner_write,
                    fs::perm_options::remove);
    ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO", "--clean"}, {"TWINCULL_QUIET=1"});
    EXPECT_EQ(result.exitCode, kIncomplete) << result.output;
    std::string line =
        extra.empty() ? "1 copy could not be removed" : "1 copy could not be renamed";
    std::vector<std::string> lines = Lines(result.output);
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << result.output;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Duplicates Deleted: 0"), lines.end());
  }
}

// Runs the program in the background with nothing on its standard input and output.
pid_t StartProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
  pid_t child = fork();
  // The child points stdin, stdout and stderr at /dev/null before exec, so the program has no
  // terminal input to read.
  if (child == 0) {
    int none = open("/dev/null", O_RDWR);
    dup2(none, STDIN_FILENO);
    dup2(none, STDOUT_FILENO);
    dup2(none, STDERR_FILENO);
    ExecProgram(TWINCULL_BIN, arguments, environment);
  }
  return child;
}

int ExitCodeOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives 128 plus the signal number, so a killed run can never read as
  // exit code 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(CleanRun, ASecondRunWhileTheFirstHoldsTheBoardIsRefusedAndChangesNothing) {
  // The sort program is replaced by a script that stops mid-run, so the first run is caught
  // holding the lock.
  MakeBoard(kHoldingArea + "SORTPROGRAM \"sh waitsort.sh\"\r\n");
  fs::create_directory(board.path() / "HOLD");
  board.Write("FILES/NOLIST/FILES.BBS", kNoListList);
  // The first run's sort says it has begun, then waits until it is told to go on.
  board.Write("waitsort.sh", "echo begun > begun.fifo\nread go < go.fifo\nLC_ALL=C exec sort\n");
  // The test and the script open these FIFOs by the same relative names.
  ASSERT_EQ(mkfifo("begun.fifo", 0600), 0);
  ASSERT_EQ(mkfifo("go.fifo", 0600), 0);
  pid_t first = StartProgram({"-GO", "--clean"}, SampleBoardEnvironment(board));
  // Opening the read end blocks until the script opens the write end. read returns once "begun"
  // arrives, so by then the first run is inside its sort.
  int begun = open("begun.fifo", O_RDONLY);
  char said[16];
  ASSERT_GT(read(begun, said, sizeof said), 0);
  close(begun);

  // The first run holds the lock from before its list to its end.
  std::map<std::string, std::string> before = BoardFiles(board);
  ProgramResult second = Clean();
  EXPECT_EQ(second.exitCode, kAnotherRun) << second.output;
  EXPECT_EQ(LastLine(second.output), "Another run is at work here: process " +
                                         std::to_string(first) +
                                         " holds $TWINCULL.LCK. Nothing was changed.");
  // The refused run must change nothing, not even the report or log the first run has not yet
  // finished.
  EXPECT_EQ(BoardFiles(board), before);

  // Opening the write end blocks until the script's read opens the FIFO. The "go" line then lets
  // the sort finish.
  int go = open("go.fifo", O_WRONLY);
  ASSERT_EQ(write(go, "go\n", 3), 3);
  close(go);
  EXPECT_EQ(ExitCodeOf(first), 0);
  EXPECT_FALSE(board.Exists("$TWINCULL.LCK"));
  // Once released, the first run completes normally: exit 0, no lock file left, and all 11 pairs
  // reported.
  EXPECT_EQ(PairLines(board.Read("TWINCULL.RPT")).size(), 11u);
}

TEST_F(CleanRun, StartWithAHoldingAreaThatIsNotThereSaysSoAndTheOptionsScreenComesBack) {
  MakeBoard(kHoldingArea);
  std::map<std::string, std::string> before = BoardFiles(board);
  OptionsSession session(SampleBoardEnvironment(board));
  ASSERT_TRUE(session.WaitForCursor(13, 16)) << session.terminal.Output();
  // Non-Interactive, then Interactive; Report Only off; START.
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    session.Click(MarkOf(mode).column, MarkOf(mode).row);
    if (mode == 2) session.Click(MarkOf(3).column, MarkOf(3).row);
    // The mouse cursor moves off the marks; the marks may be drawn after it.
    const int away = 40 + mode % 2;
    session.MoveMouse(away, 2);
    const std::string marks = mode == 2 ? " X " : "X  ";
    ASSERT_TRUE(session.terminal.ReadUntil([&] {
      return session.terminal.Glyph(away, 2) == "*" && session.Marks().substr(0, 3) == marks;
    })) << session.terminal.Output();
    // The START button.
    session.Click(60, 23);
    // The error text is wrapped across rows 9 and 10, so the two parts are matched separately.
    ASSERT_TRUE(session.terminal.ReadUntil([&] {
      return session.terminal.Row(9).find(
                 "TEMPAREA C:\\HOLD\\ cannot hold removed files (DOS "
                 "error 3: No such file or") != std::string::npos &&
             session.terminal.Row(10).find("directory)") != std::string::npos;
    })) << session.terminal.Output();
    EXPECT_NE(session.terminal.Row(12).find("Press ENTER to return to the options screen."),
              std::string::npos);
    session.Key("\r");
    ASSERT_TRUE(session.WaitForCursor(58, 23)) << session.terminal.Output();
    ASSERT_TRUE(session.WaitForText(3, 16, "Options:"));
    // Checked after each mode: the failed start changed nothing on the board.
    EXPECT_EQ(BoardFiles(board), before);
  }
  EXPECT_EQ(session.Leave(), 0);
}

TEST(NoAreaRead, TheRunFailsWithTheDosErrorOfTheFirstArea) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-GO"}, std::vector<std::string>{"-GO", "--clean"}}) {
    TempDir board;
    // Neither area can be read: GONE does not exist and X:\FILES is a drive path. The message must
    // name the first one.
    board.Write("TWINCULL.CFG", "TEMPAREA HOLD\r\nAREA GONE\r\nAREA X:\\FILES\r\n");
    fs::create_directory(board.path() / "HOLD");
    ProgramResult result = RunProgram(TWINCULL_BIN, arguments, {"TWINCULL_QUIET=1"});
    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_EQ(LastLine(result.output),
              "No area could be read: Unable to open GONE\\FILES.BBS (DOS error 3: No such file "
              "or directory)");
    // A run that read no area must not look finished: no "No DUPES found..." and no "Done.", only
    // exit code 3.
    EXPECT_EQ(result.output.find("No DUPES found..."), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Done."), std::string::npos) << result.output;
  }
}

}  // namespace
