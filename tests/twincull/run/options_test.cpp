/*
 * Checks how options are loaded, both in the built program and in-process. The first tests run the
 * program as a child in a temporary directory holding TWINCULL.CFG and AREA1, checking exit code,
 * console lines and T.LOG; most end with the -Q sentinel, so exit code 99 with its Unknown Command
 * line proves every earlier argument was accepted. Later tests call LoadOptionsWith and compare
 * the global RunOptions with an expected record through Describe, then test SetDeletePreference's
 * one-preference rule and how SetOptionFlag couples NoNums, ReportOnly and Interactive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/load_options.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "twincull/run/options.h"
#include "twincull/run/run_options.h"

namespace {

// An area line, so that the area check after the options finds one.
const std::string kArea = "AREA AREA1\r\n";
// A bad switch at the end stops the program once everything before it was accepted.
const std::string kSentinel = "-Q";
// The stop message echoes the switch upper-cased and in quotes.
const std::string kSentinelStop = "Unknown Command: \"-Q\"";

// Matches whole lines only, so a line that merely contains the text does not count.
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& each : Lines(text)) {
    if (each == line) return true;
  }
  return false;
}

// One run of the program; an empty outputLine or logLine skips that check.
struct StartCase {
  const char* name;
  const char* config;  // nullptr: no configuration file at all
  std::vector<std::string> arguments;
  int exitCode;
  std::string outputLine;
  std::string logLine;  // a line of T.LOG, when the configuration names it
};

// Rules these cases pin: the configuration is opened before any switch is checked, so a missing
// file wins over -Q; keywords are case-blind and may be indented, but a value must follow a space,
// not = or TAB, and a line of blanks or a space before ';' is unknown; OFFSET keeps the low 8
// bits, so 300 becomes 44 and 256 becomes 0, outside the range 1 to 79; an -O text that is no
// number reads as 0; '/' reads as '-', and -DE is not taken as -D -E.
TEST(Options, StartsAndStopsOfTheRealProgram) {
  const std::string tab = "\xE2\x97\x8B";  // how the console shows the TAB byte
  // The help screen's last line, matched exactly; ? or -? as the first argument prints it and
  // exits 0 even without a configuration and ignores later switches, while /? after another
  // argument is an unknown command.
  const std::string helpEnd =
      "\xE2\x94\x82       NOTE: -V mode will *ignore* -GO, unless in \"Report Only Mode\".        "
      "\xE2\x94\x82";
  // A line of the box shown when --clean meets ignored version numbers, whether they come from
  // NONUMS or from -V.
  const std::string noNumsBox =
      "\xE2\x94\x82  \"Ignore Version Number\" Mode is *only* available in   \xE2\x94\x82";
  // clang-format off
  const StartCase cases[] = {
      {"no configuration", nullptr, {}, 99, "Unable to open \"TWINCULL.CFG\" as a .CFG file...", ""},
      {"missing file before bad switch", nullptr, {"-Q"}, 99,
       "Unable to open \"TWINCULL.CFG\" as a .CFG file...", ""},
      {"-c names MY.CFG", nullptr, {"-cmy.cfg"}, 99, "Unable to open \"MY.CFG\" as a .CFG file...", ""},
      {"-C alone, beside TWINCULL.CFG", "", {"-C"}, 99, "Unable to open \"\" as a .CFG file...", ""},
      {"indented lower-case keyword", "  checksize\r\n", {kSentinel}, 99, kSentinelStop, ""},
      {"comment and empty line", ";note\r\n\r\nAREA x\r\nview zip list\r\n", {kSentinel}, 99,
       kSentinelStop, ""},
      {"space before the semicolon", " ;note\r\n", {}, 99, "Unknown .CFG line: \" ;note\"...", ""},
      {"blank line of spaces and TAB", "  \t \r\n", {}, 99,
       "Unknown .CFG line: \"  " + tab + " \"...", ""},
      {"keyword joined by =", "LOGFILE=X.LOG\r\n", {}, 99, "Unknown .CFG line: \"LOGFILE=X.LOG\"...", ""},
      {"TAB after a keyword", "LOGFILE\tX.LOG\n", {}, 99,
       "Unknown .CFG line: \"LOGFILE" + tab + "X.LOG\"...", ""},
      {"bad line after good ones", "LOGFILE T.LOG\r\nCHECKSIZE\r\nNOPE\r\n", {"-Q"}, 99,
       "Unknown .CFG line: \"NOPE\"...", "Logfile set to \"T.LOG\""},
      {"quoted sort program", "LOGFILE T.LOG\r\nSORTPROGRAM \"C:\\My Sort\\sort.exe\" /R\r\n",
       {kSentinel}, 99, kSentinelStop, "Sort Program set to \"C:\\MY SORT\\SORT.EXE\""},
      {"OFFSET 40", "LOGFILE T.LOG\r\nOFFSET 40\r\n", {kSentinel}, 99, kSentinelStop,
       "Offset set to 40 spaces."},
      {"OFFSET 300 keeps the low 8 bits", "LOGFILE T.LOG\r\nOFFSET 300\r\n", {kSentinel}, 99,
       kSentinelStop, "Offset set to 44 spaces."},
      {"-O40", "", {"-O40", kSentinel}, 99, kSentinelStop, ""},
      {"OFFSET 256 is 0", "OFFSET 256\r\n", {}, 99, "Offset 0 is out of range: use 1 to 79 spaces...",
       ""},
      {"-O80", "", {"-O80"}, 99, "Offset 80 is out of range: use 1 to 79 spaces...", ""},
      {"-O that is no number", "", {"-Ox"}, 99, "Offset 0 is out of range: use 1 to 79 spaces...", ""},
      {"TEMPAREA gets its backslash", "LOGFILE T.LOG\r\nTEMPAREA C:\\HOLD\r\n", {kSentinel}, 99,
       kSentinelStop, "TempArea set to \"C:\\HOLD\\\""},
      {"TEMPAREA with its backslash", "LOGFILE T.LOG\r\nTEMPAREA c:\\hold\\\r\n", {kSentinel}, 99,
       kSentinelStop, "TempArea set to \"C:\\HOLD\\\""},
      {"-DE", "", {"-DE"}, 99, "Unknown Command: \"-DE\"", ""},
      {"-D -E", "", {"-D", "-E", kSentinel}, 99, kSentinelStop, ""},
      {"-1 with more", "", {"-1X"}, 99, "Unknown Command: \"-1X\"", ""},
      {"-KO -KN", "", {"-KO", "-KN", kSentinel}, 99, kSentinelStop, ""},
      {"KEEPOLDEST then -1", "KEEPOLDEST\r\n", {"-1", kSentinel}, 99, kSentinelStop, ""},
      {"-KNX and -KODX", "", {"-KNX", "-KODX", "-KND", "-KN", kSentinel}, 99, kSentinelStop, ""},
      {"-K alone", "", {"-K"}, 99, "Unknown Command: \"-K\"", ""},
      {"-KX", "", {"-kx"}, 99, "Unknown Command: \"-KX\"", ""},
      {"-R and -Rweekly.rpt", "", {"-R", "-Rweekly.rpt", kSentinel}, 99, kSentinelStop, ""},
      {"-G", "", {"-G"}, 99, "Unknown Command: \"-G\"", ""},
      {"-GOX", "", {"-GOX"}, 99, "Unknown Command: \"-GOX\"", ""},
      {"/q", "", {"/q"}, 99, "Unknown Command: \"-Q\"", ""},
      {"/? after the first argument", "", {"-D", "/?"}, 99, "Unknown Command: \"-?\"", ""},
      {"abc", "", {"abc"}, 99, "Unknown Command: \"ABC\"", ""},
      {"a lone -", "", {"-"}, 99, "Unknown Command: \"-\"", ""},
      {"a lone /", "", {"/"}, 99, "Unknown Command: \"-\"", ""},
      {"an empty argument", "", {""}, 99, "Unknown Command: \"\"", ""},
      {"-L into a missing directory", "", {"-Lnodir\\x.log"}, 3, "", ""},
      {"/go starts a run", "", {"/go"}, 0, "", ""},
      {"? shows the switches", nullptr, {"?"}, 0, helpEnd, ""},
      {"-? shows them too", "", {"-?", "-Q"}, 0, helpEnd, ""},
      {"no -GO and no terminal", "", {}, 99,
       "The options screen needs a screen-capable terminal; -GO runs unattended.", ""},
      {"--clean without -GO", "TEMPAREA AREA1\r\n", {"--clean"}, 99,
       "--clean works only with -GO.", ""},
      {"--clean without a holding area", "", {"-GO", "--clean"}, 99,
       "--clean needs a holding area: set TEMPAREA (or -T) to a folder that exists and can be "
       "written.", ""},
      {"--clean with a holding area that is not there", "TEMPAREA HOLD\r\n", {"-GO", "--clean"}, 99,
       "TEMPAREA HOLD\\ cannot hold removed files (DOS error 3: No such file or directory)", ""},
      {"--clean ignoring version numbers", "NONUMS\r\nTEMPAREA AREA1\r\n", {"-GO", "--clean"}, 99,
       noNumsBox, ""},
      {"--clean with -V", "", {"-GO", "-TAREA1\\", "--clean", "-V"}, 99, noNumsBox, ""},
      {"--clean is taken only as written", "", {"-GO", "--CLEAN"}, 99,
       "Unknown Command: \"--CLEAN\"", ""},
  };
  // clang-format on
  for (const StartCase& c : cases) {
    // Further rules: -K needs O or N with an optional D, and letters after that are ignored, while
    // -K alone and -KX are unknown; -G needs O; --clean is taken only in lower case, only with -GO
    // and only with an existing TEMPAREA; without -GO and with no terminal the run stops with 99;
    // -L into a missing directory exits 3.
    SCOPED_TRACE(c.name);
    // A fresh directory for each case, so no file or log from an earlier case can change its
    // result.
    TempDir dir;
    // An area whose list can be read: a run that reads none fails.
    dir.Write("AREA1/FILES.BBS", "");
    // nullptr leaves the file out; an empty string still writes one holding only the area line.
    if (c.config) dir.Write("TWINCULL.CFG", std::string(c.config) + kArea);
    ProgramResult result = RunProgram(TWINCULL_BIN, c.arguments);
    // The whole output goes into the failure message, so a wrong exit code can be traced.
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    if (!c.outputLine.empty()) {
      EXPECT_TRUE(HasLine(result.output, c.outputLine)) << result.output;
    }
    if (!c.logLine.empty()) {
      EXPECT_TRUE(HasLine(dir.Read("T.LOG"), c.logLine)) << dir.Read("T.LOG");
    }
  }
}

// Without its configuration the program ends with 99, and its last two lines are the name it
// tried, upper-cased, and an absolute path to the sample file below the installation prefix.
TEST(Options, AMissingConfigurationSaysWhereTheSampleIs) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"-GO"}, {"-Cnight.cfg", "-GO"}}) {
    TempDir dir;
    ProgramResult result = RunProgram(TWINCULL_BIN, arguments, {"TWINCULL_QUIET=1"});
    EXPECT_EQ(result.exitCode, 99);
    std::vector<std::string> lines = Lines(result.output);
    ASSERT_GE(lines.size(), 2u);
    // Only the third argument list has two entries, and its -C names night.cfg, shown as
    // NIGHT.CFG.
    std::string name = arguments.size() > 1 ? "NIGHT.CFG" : "TWINCULL.CFG";
    EXPECT_EQ(lines[lines.size() - 2], "Unable to open \"" + name + "\" as a .CFG file...");
    // Where the package puts it: below the installation's prefix.
    const std::string sample = "A sample configuration: /";
    // Only the leading '/' and the tail are fixed, since the prefix depends on where the package
    // is installed.
    EXPECT_TRUE(lines.back().starts_with(sample)) << result.output;
    EXPECT_TRUE(lines.back().ends_with("/share/doc/twincull/TWINCULL.CFG")) << result.output;
  }
}

TEST(Options, ConfigurationNamedByDashCIsRead) {
  TempDir dir;
  dir.Write("MY.CFG", "LOGFILE T.LOG\r\nOFFSET 12\r\n" + kArea);
  ProgramResult result = RunProgram(TWINCULL_BIN, {"-cmy.cfg", kSentinel});
  EXPECT_EQ(result.exitCode, 99);
  EXPECT_TRUE(HasLine(result.output, kSentinelStop)) << result.output;
  EXPECT_TRUE(HasLine(dir.Read("T.LOG"), "Offset set to 12 spaces."));
}

// The settings as one text, so that a failure shows every field that differs.
std::string Describe(const RunOptionsRecord& o) {
  std::ostringstream text;
  // int() prints Offset as a number even if its type is character-sized.
  text << "ConfigFile=" << o.ConfigFile << " AreaListFile=" << o.AreaListFile
       << " LogFile=" << o.LogFile << " ReportFile=" << o.ReportFile
       << " SortProgram=" << o.SortProgram << " TempArea=" << o.TempArea
       << " Offset=" << int(o.Offset) << " flags:";
  const std::pair<const char*, bool> flags[] = {{"ReportOnly", o.ReportOnly},
                                                {"Interactive", o.Interactive},
                                                {"Go", o.Go},
                                                {"Clean", o.Clean},
                                                {"CheckSize", o.CheckSize},
                                                {"SameDate", o.SameDate},
                                                {"CompareFiles", o.CompareFiles},
                                                {"CheckExt", o.CheckExt},
                                                {"NoNums", o.NoNums},
                                                {"DeleteFirst", o.DeleteFirst},
                                                {"KeepOldest", o.KeepOldest},
                                                {"KeepNewest", o.KeepNewest},
                                                {"KeepOldestDir", o.KeepOldestDir},
                                                {"KeepNewestDir", o.KeepNewestDir},
                                                {"RenameInstead", o.RenameInstead}};
  // Only flags that are on are named, so an all-false record ends at "flags:" and equal records
  // always give equal text.
  for (const auto& [name, on] : flags) {
    if (on) text << ' ' << name;
  }
  return text.str();
}

// A case starts from a default record; expect sets only the fields the case should change.
struct SettingCase {
  const char* name;
  std::string config;
  std::vector<std::string> arguments;
  void (*expect)(RunOptionsRecord&);
};

// Each case loads its configuration plus the area line and compares the whole record. A switch
// value is cut to 99 characters and a configuration line to 255 counting its keyword, so
// "SORTPROGRAM " (12 characters) leaves 243 of the 300 s's. OFFSET 300 keeps the low 8 bits: 300 -
// 256 = 44. The end-of-text byte ends the file, so NOPE after it is never read. Among delete
// preferences the last one set wins, from keywords and switches alike.
TEST(Options, SettingsFromConfigurationAndSwitches) {
  // clang-format off
  const SettingCase cases[] = {
      {"defaults", "", {}, [](RunOptionsRecord&) {}},
      {"indented lower-case keyword", "  checksize\r\n", {},
       [](RunOptionsRecord& o) { o.CheckSize = true; }},
      {"every flag keyword in mixed case",
       "reportonly\nRenameInstead\nsamedate\nCHECKEXT\ncompareFiles\nCheckSize\nnonums\n", {},
       [](RunOptionsRecord& o) {
         // Keywords are matched in any mix of case.
         o.RenameInstead = o.SameDate = o.CheckExt = o.CompareFiles = o.CheckSize = o.NoNums = true;
       }},
      {"every flag switch", "", {"-!", "-d", "/E", "-F", "-Z", "-V"},
       [](RunOptionsRecord& o) {
         // The same six flags from switches, with lower case and '/' accepted.
         o.RenameInstead = o.SameDate = o.CheckExt = o.CompareFiles = o.CheckSize = o.NoNums = true;
       }},
      {"values keep their case", "AREAFILE areas.lst extra\nSORTPROGRAM \"C:\\My Sort\\sort.exe\"\n", {},
       [](RunOptionsRecord& o) {
         // Configuration values keep their case, and a word after the value is dropped.
         o.AreaListFile = "areas.lst";
         // The quotes around a value with spaces are removed.
         o.SortProgram = "C:\\My Sort\\sort.exe";
       }},
      {"switch texts are upper case", "", {"-Aareas.lst", "-Sksort.exe", "-Tc:\\hold", "-Lrun.log"},
       [](RunOptionsRecord& o) {
         // Switch values, unlike configuration values, are upper-cased.
         o.AreaListFile = "AREAS.LST";
         o.SortProgram = "KSORT.EXE";
         // -T stores its text without the trailing backslash that TEMPAREA gets.
         o.TempArea = "C:\\HOLD";
         o.LogFile = "RUN.LOG";
       }},
      {"-C is taken in the first pass only", "", {"-ctwincull.cfg"},
       [](RunOptionsRecord& o) { o.ConfigFile = "TWINCULL.CFG"; }},
      {"OFFSET 300", "OFFSET 300\n", {}, [](RunOptionsRecord& o) { o.Offset = 44; }},
      {"-O overrides OFFSET", "OFFSET 300\n", {"-O40"}, [](RunOptionsRecord& o) { o.Offset = 40; }},
      {"TEMPAREA adds the backslash", "TEMPAREA C:\\HOLD\n", {},
       [](RunOptionsRecord& o) { o.TempArea = "C:\\HOLD\\"; }},
      {"TEMPAREA on a Linux path", "TEMPAREA /srv/hold\n", {},
       [](RunOptionsRecord& o) { o.TempArea = "/srv/hold/"; }},
      {"TEMPAREA without a value", "TEMPAREA\n", {}, [](RunOptionsRecord&) {}},
      {"-T stores the text as given", "TEMPAREA C:\\OLD\n", {"-TC:\\HOLD"},
       [](RunOptionsRecord& o) { o.TempArea = "C:\\HOLD"; }},
      {"-D -E", "", {"-D", "-E"},
       [](RunOptionsRecord& o) { o.SameDate = o.CheckExt = true; }},
      {"-KO -KN", "", {"-KO", "-KN"}, [](RunOptionsRecord& o) { o.KeepNewest = true; }},
      {"KEEPOLDEST then -1", "KEEPOLDEST\n", {"-1"}, [](RunOptionsRecord& o) { o.DeleteFirst = true; }},
      {"preference keywords, last wins", "KEEPNEWESTDIRECTORY\nDELETEFIRST\nKEEPOLDESTDIRECTORY\n", {},
       [](RunOptionsRecord& o) { o.KeepOldestDir = true; }},
      {"KEEPNEWEST after KEEPNEWESTDIRECTORY", "keepnewestdirectory\nkeepnewest\n", {},
       [](RunOptionsRecord& o) { o.KeepNewest = true; }},
      {"-KNX", "", {"-KNX"}, [](RunOptionsRecord& o) { o.KeepNewest = true; }},
      {"-KODX", "", {"-KODX"}, [](RunOptionsRecord& o) { o.KeepOldestDir = true; }},
      {"-KND -KN", "", {"-KND", "-KN"}, [](RunOptionsRecord& o) { o.KeepNewest = true; }},
      {"-1 then -KND", "", {"-1", "-KND"}, [](RunOptionsRecord& o) { o.KeepNewestDir = true; }},
      {"-R keeps the report file", "", {"-R"}, [](RunOptionsRecord&) {}},
      {"-Rweekly.rpt", "", {"-Rweekly.rpt"},
       [](RunOptionsRecord& o) { o.ReportFile = "WEEKLY.RPT"; }},
      {"/go", "", {"/go"}, [](RunOptionsRecord& o) { o.Go = true; }},
      {"-GO --clean removes into the holding area", "TEMPAREA HOLD\n", {"-GO", "--clean"},
       [](RunOptionsRecord& o) {
         // --clean with -GO leaves ReportOnly false.
         o.Go = o.Clean = true;
         o.ReportOnly = false;
         // TEMPAREA HOLD gains a backslash, whereas /srv/hold above gains a slash.
         o.TempArea = "HOLD\\";
       }},
      {"-R names the report of a --clean run", "", {"-Rnight.rpt", "-GO", "--clean", "-Thold\\"},
       [](RunOptionsRecord& o) {
         o.Go = o.Clean = true;
         o.ReportOnly = false;
         // The -T text is upper-cased and keeps its own backslash.
         o.TempArea = "HOLD\\";
         // -R given before -GO still names the report.
         o.ReportFile = "NIGHT.RPT";
       }},
      {"-GO with -V still only reports", "NONUMS\n", {"-GO"},
       [](RunOptionsRecord& o) { o.Go = o.NoNums = true; }},
      {"a switch text is cut at 99", "", {"-S" + std::string(120, 'k')},
       [](RunOptionsRecord& o) { o.SortProgram = std::string(99, 'K'); }},
      {"a line is cut at 255", "SORTPROGRAM " + std::string(300, 's') + "\n", {},
       [](RunOptionsRecord& o) { o.SortProgram = std::string(255 - 12, 's'); }},
      {"a LOGFILE line without a value", "LOGFILE a.log\nLOGFILE\n", {}, [](RunOptionsRecord&) {}},
      {"text after the end-of-text mark", "CHECKSIZE\n\x1A" "NOPE\n", {},
       [](RunOptionsRecord& o) { o.CheckSize = true; }},
  };
  // clang-format on
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("TWINCULL.CFG", c.config + kArea);
    // Reads the TWINCULL.CFG written just above, then the case's switches.
    LoadOptionsWith(c.arguments);
    RunOptionsRecord expected;
    c.expect(expected);
    EXPECT_EQ(Describe(RunOptions), Describe(expected));
  }
}

// Loading starts from a default record, so settings made beforehand are gone even when the file
// sets nothing.
TEST(Options, LoadingResetsEarlierSettings) {
  TempDir dir;
  dir.Write("TWINCULL.CFG", kArea);
  RunOptions.CheckSize = RunOptions.KeepOldest = true;
  RunOptions.Offset = 7;
  LoadOptionsWith({});
  EXPECT_EQ(Describe(RunOptions), Describe(RunOptionsRecord{}));
}

// Each of the 25 ordered pairs of preferences is set one after the other, and only the second may
// remain on.
TEST(Options, OneDeletePreferenceAtATime) {
  const DeletePreference all[] = {&RunOptionsRecord::DeleteFirst, &RunOptionsRecord::KeepOldest,
                                  &RunOptionsRecord::KeepNewest, &RunOptionsRecord::KeepOldestDir,
                                  &RunOptionsRecord::KeepNewestDir};
  for (DeletePreference chosen : all) {
    for (DeletePreference before : all) {
      RunOptions = RunOptionsRecord{};
      SetDeletePreference(before);
      SetDeletePreference(chosen);
      for (DeletePreference each : all) EXPECT_EQ(RunOptions.*each, each == chosen);
    }
  }
  // After the loop KeepNewestDir is on; turning DeleteFirst off clears it too, leaving all five
  // off.
  SetDeletePreference(&RunOptionsRecord::DeleteFirst, false);
  for (DeletePreference each : all) EXPECT_FALSE(RunOptions.*each);
}

// Rule the cases show: when not Interactive and NoNums is on, ReportOnly is forced on, whichever
// of the three flags changed; interactive runs or runs without NoNums may turn ReportOnly off, and
// turning NoNums off leaves ReportOnly as it was.
TEST(Options, IgnoringVersionNumbersUnattendedOnlyReports) {
  struct Flags {
    bool interactive, reportOnly, noNums;
  };
  struct {
    const char* name;
    Flags before;
    OptionFlag flag;
    bool on;
    Flags after;
  } cases[] = {
      // clang-format off
      // Interactive, ReportOnly, NoNums before; the flag set; the three after.
      {"NoNums on, unattended", {false, false, false}, &RunOptionsRecord::NoNums, true, {false, true, true}},
      {"unattended, with NoNums", {true, false, true}, &RunOptionsRecord::Interactive, false, {false, true, true}},
      {"ReportOnly off, unattended with NoNums", {false, true, true}, &RunOptionsRecord::ReportOnly, false, {false, true, true}},
      {"ReportOnly off, interactive", {true, true, true}, &RunOptionsRecord::ReportOnly, false, {true, false, true}},
      {"ReportOnly off, without NoNums", {false, true, false}, &RunOptionsRecord::ReportOnly, false, {false, false, false}},
      {"NoNums off", {false, true, true}, &RunOptionsRecord::NoNums, false, {false, true, false}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions = RunOptionsRecord{};
    RunOptions.Interactive = c.before.interactive;
    RunOptions.ReportOnly = c.before.reportOnly;
    RunOptions.NoNums = c.before.noNums;
    // One flag changes per case; the checks show which of the other two follow.
    SetOptionFlag(c.flag, c.on);
    EXPECT_EQ(RunOptions.Interactive, c.after.interactive);
    EXPECT_EQ(RunOptions.ReportOnly, c.after.reportOnly);
    EXPECT_EQ(RunOptions.NoNums, c.after.noNums);
  }
}

}  // namespace
