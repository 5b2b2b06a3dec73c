// The program on a small board: the listing, every way a record is restored or skipped, -R,
// the log, help, version and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/pty_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kBanner =
    "\n < < < < < UNNUKE V1.0 -- Puts back the files TWINCULL held > > > > >\n";
const std::string kConfig = "TEMPAREA HOLD\r\nAREA ONE\r\nAREA TWO LISTS\\TWO.LST\r\n";
const std::string kOneList = "A.ZIP a\r\n";
const std::string kFoo = "FOO.ZIP      foo\r\n | more\r\n";
const std::string kFooRecord = "ONE\\FOO.ZIP\r\n" + kFoo;
const std::string kLongPath = "C:\\" + std::string(90, 'D');

class UnnukeProgram : public testing::Test {
 protected:
  // A board of two areas, FOO.ZIP held, and `nuked` as the holding area's NUKED list.
  void MakeBoard(const std::string& nuked) {
    dir_.Write("TWINCULL.CFG", kConfig);
    dir_.Write("ONE/FILES.BBS", kOneList);
    dir_.Write("HOLD/FOO.ZIP", "foo's bytes");
    SetFileDate(dir_.path() / "HOLD/FOO.ZIP", 1996, 3, 9);
    dir_.Write("HOLD/NUKED", nuked);
    fs::create_directories(dir_.path() / "TWO");
    fs::create_directories(dir_.path() / "LISTS");
  }
  // What the program said below its banner, and its exit code.
  std::string Run(const std::vector<std::string>& arguments, int expectedExit = 0) {
    ProgramResult result = RunProgram(UNNUKE_BIN, arguments);
    EXPECT_EQ(result.exitCode, expectedExit) << result.output;
    EXPECT_TRUE(result.output.starts_with(kBanner)) << result.output;
    return result.output.substr(std::min(kBanner.size(), result.output.size()));
  }
  // Every file below the board, with its bytes.
  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      if (entry.is_regular_file()) {
        std::string relative = fs::relative(entry.path(), dir_.path()).string();
        tree[relative] = dir_.Read(relative);
      }
    }
    return tree;
  }

  TempDir dir_;
};

TEST_F(UnnukeProgram, ListsEveryRecordOnALineAndChangesNothing) {
  MakeBoard("a stray line\r\n" + kFooRecord + "TWO\\GONE.ZIP\r\nGONE.ZIP     " +
            std::string(80, 'g') +
            "\r\nONE\\NOENTRY.ZIP\r\nTWO\\FOO.ZIP\r\nfoo.zip      the later one\r\n" + kLongPath +
            "\\LONG.ZIP\r\nLONG.ZIP     l\r\n");
  auto before = Tree();
  // A pipe gets every line whole.
  EXPECT_EQ(Run({}),
            "ONE\\FOO.ZIP replaced by a later one: foo\n"
            "TWO\\GONE.ZIP no longer held: " +
                std::string(80, 'g') +
                "\n"
                "ONE\\NOENTRY.ZIP no longer held: (no entry in its list)\n"
                "TWO\\FOO.ZIP(11,03-09-1996) held: the later one\n" +
                // A long path stays one line.
                kLongPath +
                "\\LONG.ZIP no longer held: l\n"
                "5 records, 1 held.\n");
  EXPECT_EQ(Tree(), before);
  dir_.Write("HOLD/NUKED", kFooRecord);
  EXPECT_EQ(Run({}), "ONE\\FOO.ZIP(11,03-09-1996) held: foo\n1 record, 1 held.\n");
  std::filesystem::remove(dir_.path() / "HOLD/NUKED");
  EXPECT_EQ(Run({}), "No records in HOLD\\NUKED.\n");
}

TEST_F(UnnukeProgram, AtATerminalAListingLineEndsAtTheScreensEdge) {
  MakeBoard("TWO\\GONE.ZIP\r\nGONE.ZIP     " + std::string(80, 'g') + "\r\n" + kFooRecord);
  PtyTerminal terminal(UNNUKE_BIN, {}, {});
  ASSERT_EQ(terminal.Wait(), 0) << terminal.Output();
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(terminal.Row(row));
  auto gone = std::find_if(rows.begin(), rows.end(),
                           [](const std::string& row) { return row.starts_with("TWO\\GONE"); });
  ASSERT_NE(gone, rows.end()) << terminal.Output();
  EXPECT_EQ(*gone, "TWO\\GONE.ZIP no longer held: " + std::string(79 - 29, 'g') + " ");
  EXPECT_TRUE(gone[1].starts_with("ONE\\FOO.ZIP(11,03-09-1996) held: foo")) << gone[1];
}

TEST_F(UnnukeProgram, AHoldingAreaThatCannotBeReachedSaysWhyAndEndsWithItsError) {
  // The configuration and a NUKED made a folder, not a file; the exit code and the last line,
  // the same for a listing and a restore.
  using Stop = std::tuple<int, std::string>;
  const TestCase<std::tuple<std::string, std::string>, Stop> cases[] = {
      // a drive without its variable
      {{"TEMPAREA C:\\HOLD\r\nAREA ONE\r\n", ""},
       {15, "I/O error 15 (TWINCULL_DRIVE_C is not set) on open \"C:\\HOLD\\NUKED\""}},
      // no such folder
      {{"TEMPAREA GONE\r\nAREA ONE\r\n", ""},
       {3, "I/O error 3 (No such file or directory) on open \"GONE\\NUKED\""}},
      // NUKED that is a folder
      {{kConfig, "HOLD/NUKED"}, {5, "I/O error 5 (Is a directory) on open \"HOLD\\NUKED\""}},
  };
  CheckTable(cases, [this](const std::string& config, const std::string& nukedFolder) {
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    MakeBoard(kFooRecord);
    dir_.Write("TWINCULL.CFG", config);
    if (!nukedFolder.empty()) {
      fs::remove(dir_.path() / nukedFolder);
      fs::create_directories(dir_.path() / nukedFolder);
    }
    auto before = Tree();
    std::vector<Stop> stops;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"*.*"}}) {
      ProgramResult result = RunProgram(UNNUKE_BIN, arguments);
      EXPECT_TRUE(result.output.starts_with(kBanner)) << result.output;
      std::string said = result.output.substr(std::min(kBanner.size(), result.output.size()));
      // One line, closed by its line end.
      stops.emplace_back(result.exitCode, said.ends_with('\n') ? said.substr(0, said.size() - 1)
                                                               : said + " (no line end)");
      EXPECT_EQ(Tree(), before);
    }
    EXPECT_EQ(stops[0], stops[1]) << "a listing and a restore";
    return stops[1];
  });
}

TEST_F(UnnukeProgram, RestoresOrSaysWhyNot) {
  using Files = std::map<std::string, std::optional<std::string>>;
  const std::string restored = "Restoring: ONE\\FOO.ZIP, entry to ONE\\FILES.BBS\n";
  const std::string left = "Skipped: ONE\\FOO.ZIP: ";
  const Files unchanged = {
      {"ONE/FOO.ZIP", std::nullopt}, {"HOLD/FOO.ZIP", "foo's bytes"}, {"ONE/FILES.BBS", kOneList}};
  // NUKED, the board's files changed before the run, and the arguments; what the program said
  // and the files after (nullopt: the file is not there).
  using Board = std::tuple<std::string, Files, std::vector<std::string>>;
  using Outcome = std::tuple<std::string, Files>;
  const TestCase<Board, Outcome> cases[] = {
      // into its area and its list; NUKED goes with its last record
      {{kFooRecord, {}, {"FOO.ZIP"}},
       {restored + "1 restored, 0 skipped.\n",
        {{"ONE/FOO.ZIP", "foo's bytes"},
         {"HOLD/FOO.ZIP", std::nullopt},
         {"ONE/FILES.BBS", kOneList + kFoo},
         {"HOLD/NUKED", std::nullopt}}}},
      // an alternate list, made new; other records stay
      {{"X:\\STAY.ZIP\r\nSTAY.ZIP s\r\nTWO\\FOO.ZIP\r\n" + kFoo, {}, {"two\\*.*"}},
       {"Restoring: TWO\\FOO.ZIP, entry to LISTS\\TWO.LST (a new list)\n1 restored, 0 skipped.\n",
        {{"TWO/FOO.ZIP", "foo's bytes"},
         {"HOLD/FOO.ZIP", std::nullopt},
         {"LISTS/TWO.LST", kFoo},
         {"HOLD/NUKED", "X:\\STAY.ZIP\r\nSTAY.ZIP s\r\n"}}}},
      // a list that cannot be made: everything as it was
      {{"TWO\\FOO.ZIP\r\n" + kFoo, {{"LISTS", std::nullopt}}, {"*.*"}},
       {"Restoring: TWO\\FOO.ZIP, entry to LISTS\\TWO.LST (a new list)\n"
        "Unable to replace LISTS\\TWO.LST (DOS error 3: No such file or directory)\n"
        "0 restored, 0 skipped, 1 failed.\n",
        {}}},
      // named as its entry spells it, in a Linux list
      {{"ONE\\FOO.ZIP\r\nfoo.zip lower\r\n", {{"ONE/FILES.BBS", "a.zip a\n"}}, {"*.zip"}},
       {"Restoring: ONE\\FOO.ZIP, entry to ONE\\FILES.BBS\n1 restored, 0 skipped.\n",
        {{"ONE/foo.zip", "foo's bytes"},
         {"HOLD/FOO.ZIP", std::nullopt},
         {"ONE/FILES.BBS", "a.zip a\nfoo.zip lower\n"},
         {"HOLD/NUKED", std::nullopt}}}},
      // held under the spelling it had on disk
      {{kFooRecord, {{"HOLD/FOO.ZIP", std::nullopt}, {"HOLD/foo.zip", "foo's bytes"}}, {"*.*"}},
       {restored + "1 restored, 0 skipped.\n",
        {{"ONE/foo.zip", "foo's bytes"},
         {"HOLD/foo.zip", std::nullopt},
         {"ONE/FILES.BBS", kOneList + kFoo},
         {"HOLD/NUKED", std::nullopt}}}},
      // a record cut short: its entry line names no file
      {{"ONE\\FOO.ZIP\r\nFOO.Z        foo\r\n", {}, {"*.*"}},
       {left + "its entry line does not name FOO.ZIP\n0 restored, 1 skipped.\n", {}}},
      // without an entry: the list stays
      {{"ONE\\FOO.ZIP\r\n", {}, {"ONE\\"}},
       {"Restoring: ONE\\FOO.ZIP (no entry to list)\n1 restored, 0 skipped.\n",
        {{"ONE/FOO.ZIP", "foo's bytes"},
         {"HOLD/FOO.ZIP", std::nullopt},
         {"HOLD/NUKED", std::nullopt}}}},
      // a file of that name in another case
      {{kFooRecord, {{"ONE/foo.zip", "another"}}, {"*.*"}},
       {left + "something of that name is there\n0 restored, 1 skipped.\n",
        {{"ONE/foo.zip", "another"}, {"HOLD/FOO.ZIP", "foo's bytes"}, {"HOLD/NUKED", kFooRecord}}}},
      // listed already
      {{kFooRecord, {{"ONE/FILES.BBS", "foo.zip listed\r\n"}}, {"*.*"}},
       {left + "ONE\\FILES.BBS has an entry for it already\n0 restored, 1 skipped.\n",
        {{"ONE/FOO.ZIP", std::nullopt},
         {"ONE/FILES.BBS", "foo.zip listed\r\n"},
         {"HOLD/NUKED", kFooRecord}}}},
      // no AREA line
      {{"C:\\ELSEWHERE\\FOO.ZIP\r\n" + kFoo, {}, {"*.*"}},
       {"Skipped: C:\\ELSEWHERE\\FOO.ZIP: no AREA line for C:\\ELSEWHERE\\\n0 restored, 1 "
        "skipped.\n",
        unchanged}},
      // no longer held
      {{kFooRecord, {{"HOLD/FOO.ZIP", std::nullopt}}, {"*.*"}},
       {left + "no longer held\n0 restored, 1 skipped.\n", {{"HOLD/NUKED", kFooRecord}}}},
      // held twice: only from the last record
      {{kFooRecord + "TWO\\FOO.ZIP\r\n" + kFoo, {}, {"*.*"}},
       {left + "held copy replaced by a later one\n"
               "Restoring: TWO\\FOO.ZIP, entry to LISTS\\TWO.LST (a new list)\n1 restored, 1 "
               "skipped.\n",
        {{"TWO/FOO.ZIP", "foo's bytes"},
         {"HOLD/FOO.ZIP", std::nullopt},
         {"LISTS/TWO.LST", kFoo},
         {"HOLD/NUKED", kFooRecord}}}},
      // report only
      {{kFooRecord, {}, {"-R", "FOO.ZIP"}},
       {"Would restore: ONE\\FOO.ZIP, entry to ONE\\FILES.BBS\n1 would be restored, 0 skipped.\n",
        unchanged}},
      // a pattern that names no record
      {{kFooRecord, {}, {"*.ARJ", "TWO\\FOO.ZIP"}},
       {"No record matches \"*.ARJ\"\nNo record matches \"TWO\\FOO.ZIP\"\n0 restored, 0 skipped.\n",
        unchanged}},
  };
  // The files the case names as they are after the run, and every other file the run changed.
  CheckTable(cases, [this](const Board& board, const Outcome& expected) {
    const auto& [nuked, setUp, arguments] = board;
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    MakeBoard(nuked);
    for (const auto& [path, bytes] : setUp) {
      if (bytes) {
        dir_.Write(path, *bytes);
      } else {
        fs::remove(dir_.path() / path);
      }
    }
    auto before = Tree();
    std::string said = Run(arguments);
    auto after = Tree();
    Files seen;
    auto now = [&after](const std::string& path) {
      auto found = after.find(path);
      return found == after.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    for (const auto& named : std::get<1>(expected)) seen[named.first] = now(named.first);
    for (const auto& [path, bytes] : before) {
      if (now(path) != bytes) seen.try_emplace(path, now(path));
    }
    for (const auto& [path, bytes] : after) {
      if (!before.contains(path)) seen.try_emplace(path, bytes);
    }
    return Outcome{said, seen};
  });
}

// A record written before its file moved, the program stopped before the move: the file never
// reached the holding area. -R says so and changes nothing; any other start drops the record.
TEST_F(UnnukeProgram, ARecordWhoseCopyNeverArrivedIsDropped) {
  MakeBoard("ONE\\BAR.ZIP\r\nBAR.ZIP      bar\r\n" + kFooRecord);
  dir_.Write("ONE/BAR.ZIP", "never left");
  dir_.Write("ONE/FILES.BBS", kOneList + "BAR.ZIP      bar\r\n");
  auto before = Tree();
  EXPECT_EQ(Run({"-R", "*.*"}),
            "Skipped: ONE\\BAR.ZIP: in its area, not held\n"
            "Would restore: ONE\\FOO.ZIP, entry to ONE\\FILES.BBS\n"
            "1 would be restored, 1 skipped.\n");
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(Run({}),
            "Dropped the record of ONE\\BAR.ZIP: in its area, not held\n"
            "ONE\\FOO.ZIP(11,03-09-1996) held: foo\n"
            "1 record, 1 held.\n");
  EXPECT_EQ(dir_.Read("HOLD/NUKED"), kFooRecord);
  EXPECT_EQ(dir_.Read("ONE/BAR.ZIP"), "never left");
  EXPECT_EQ(dir_.Read("ONE/FILES.BBS"), kOneList + "BAR.ZIP      bar\r\n");
}

TEST_F(UnnukeProgram, LogsWhatItDoesWhenLogFileIsSet) {
  MakeBoard(kFooRecord + "ONE\\GONE.ZIP\r\n");
  Run({"-LU.LOG", "*.*"});
  std::string log = dir_.Read("U.LOG");
  EXPECT_NE(log.find("\r\nLogfile set to \"U.LOG\"\r\nArea List File set to \"TWINCULL.CFG\"\r\n"
                     "Restoring: ONE\\FOO.ZIP, entry to ONE\\FILES.BBS\r\n"
                     "Skipped: ONE\\GONE.ZIP: no longer held\r\n1 restored, 1 skipped.\r\n\r\n"),
            std::string::npos)
      << log;
}

TEST(UnnukeArguments, HelpVersionAndBadInput) {
  TempDir dir;
  ProgramResult version = RunProgram(UNNUKE_BIN, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "Unnuke 1.0 (Twincull 2.8)\n");
  for (const char* help : {"?", "/?", "-?", "-h", "--help"}) {
    ProgramResult result = RunProgram(UNNUKE_BIN, {help});
    EXPECT_EQ(result.exitCode, 0) << help;
    EXPECT_TRUE(result.output.starts_with(kBanner + "\nUsage:   UNNUKE [-C...]")) << result.output;
  }
  // The configuration and the arguments; the program's last line.
  const TestCase<std::tuple<std::string, std::vector<std::string>>, std::string> cases[] = {
      {{kConfig, {"-X"}}, "Unknown Command: \"-X\""},
      {{kConfig, {"/go"}}, "Unknown Command: \"-GO\""},
      {{kConfig, {"-RX"}}, "Unknown Command: \"-RX\""},
      {{kConfig, {"/x"}}, "Unknown Command: \"-X\""},
      {{kConfig + "JUNK\r\n", {}}, "Unknown .CFG line: \"JUNK\"..."},
      {{kConfig, {"-O0"}}, "Offset 0 is out of range: use 1 to 79 spaces..."},
      {{"AREA ONE\r\n", {}}, "No holding area: set TEMPAREA in TWINCULL.CFG, or use -T..."},
      {{"TEMPAREA HOLD\r\n", {"*.*"}}, "ERROR: No AREAs defined!  See TWINCULL.CFG for details..."},
  };
  CheckTable(cases, [&dir](const std::string& config, const std::vector<std::string>& arguments) {
    std::filesystem::remove(dir.path() / "TWINCULL.CFG");
    if (!config.empty()) dir.Write("TWINCULL.CFG", config);
    ProgramResult result = RunProgram(UNNUKE_BIN, arguments, {"TWINCULL_QUIET=1"});
    EXPECT_EQ(result.exitCode, 99) << result.output;
    // The last line, closed by its line end; the whole output when it is not so.
    const std::string& out = result.output;
    size_t start = out.size() < 2 ? std::string::npos : out.rfind('\n', out.size() - 2);
    if (start == std::string::npos || !out.ends_with('\n')) return out;
    return out.substr(start + 1, out.size() - start - 2);
  });
  // Without a configuration, as twincull: the message, then where the sample is.
  std::filesystem::remove(dir.path() / "TWINCULL.CFG");
  ProgramResult missing = RunProgram(UNNUKE_BIN, {}, {"TWINCULL_QUIET=1"});
  EXPECT_EQ(missing.exitCode, 99);
  EXPECT_NE(missing.output.find("\nUnable to open \"TWINCULL.CFG\" as a .CFG file...\n"
                                "A sample configuration: /"),
            std::string::npos)
      << missing.output;
  EXPECT_TRUE(missing.output.ends_with("/share/doc/twincull/TWINCULL.CFG\n")) << missing.output;
  // A Linux path is a pattern, a switch after "/" only when no other "/" follows.
  dir.Write("TWINCULL.CFG", kConfig);
  ProgramResult result = RunProgram(UNNUKE_BIN, {"-T" + dir.path().string() + "/", "/srv/bbs/*.*"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("No record matches \"/srv/bbs/*.*\""), std::string::npos)
      << result.output;
}

}  // namespace
