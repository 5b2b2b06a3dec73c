#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/load_options.h"
#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"
#include "twincull/run/options.h"
#include "twincull/run/run_options.h"

namespace {

// An area line, so that the area check after the options finds one.
const std::string kArea = "AREA AREA1\r\n";
// A bad switch at the end stops the program once everything before it was accepted.
const std::string kSentinel = "-Q";
const std::string kSentinelStop = "Unknown Command: \"-Q\"";

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& each : Lines(text)) {
    if (each == line) return true;
  }
  return false;
}

// The exit code, a line of the output and a line of T.LOG (when the configuration names it); an
// empty line is not looked for.
using Stop = std::tuple<int, std::string, std::string>;

TEST(Options, StartsAndStopsOfTheRealProgram) {
  const std::string tab = "\xE2\x97\x8B";  // how the console shows the TAB byte
  const std::string helpEnd =
      "\xE2\x94\x82       NOTE: -V mode will *ignore* -GO, unless in \"Report Only Mode\".        "
      "\xE2\x94\x82";
  // The configuration (nullptr: no file at all) and the arguments.
  const TestCase<std::tuple<const char*, std::vector<std::string>>, Stop> cases[] = {
      // no configuration
      {{nullptr, {}}, {99, "Unable to open \"TWINCULL.CFG\" as a .CFG file...", ""}},
      // missing file before bad switch
      {{nullptr, {"-Q"}}, {99, "Unable to open \"TWINCULL.CFG\" as a .CFG file...", ""}},
      // -c names MY.CFG
      {{nullptr, {"-cmy.cfg"}}, {99, "Unable to open \"MY.CFG\" as a .CFG file...", ""}},
      // -C alone, beside TWINCULL.CFG
      {{"", {"-C"}}, {99, "Unable to open \"\" as a .CFG file...", ""}},
      // indented lower-case keyword
      {{"  checksize\r\n", {kSentinel}}, {99, kSentinelStop, ""}},
      // comment and empty line
      {{";note\r\n\r\nAREA x\r\nview zip list\r\n", {kSentinel}}, {99, kSentinelStop, ""}},
      // space before the semicolon
      {{" ;note\r\n", {}}, {99, "Unknown .CFG line: \" ;note\"...", ""}},
      // blank line of spaces and TAB
      {{"  \t \r\n", {}}, {99, "Unknown .CFG line: \"  " + tab + " \"...", ""}},
      // keyword joined by =
      {{"LOGFILE=X.LOG\r\n", {}}, {99, "Unknown .CFG line: \"LOGFILE=X.LOG\"...", ""}},
      // TAB after a keyword
      {{"LOGFILE\tX.LOG\n", {}}, {99, "Unknown .CFG line: \"LOGFILE" + tab + "X.LOG\"...", ""}},
      // bad line after good ones
      {{"LOGFILE T.LOG\r\nCHECKSIZE\r\nNOPE\r\n", {"-Q"}},
       {99, "Unknown .CFG line: \"NOPE\"...", "Logfile set to \"T.LOG\""}},
      // quoted sort program
      {{"LOGFILE T.LOG\r\nSORTPROGRAM \"C:\\My Sort\\sort.exe\" /R\r\n", {kSentinel}},
       {99, kSentinelStop, "Sort Program set to \"C:\\MY SORT\\SORT.EXE\""}},
      {{"LOGFILE T.LOG\r\nOFFSET 40\r\n", {kSentinel}},
       {99, kSentinelStop, "Offset set to 40 spaces."}},
      // OFFSET 300 keeps the low 8 bits
      {{"LOGFILE T.LOG\r\nOFFSET 300\r\n", {kSentinel}},
       {99, kSentinelStop, "Offset set to 44 spaces."}},
      {{"", {"-O40", kSentinel}}, {99, kSentinelStop, ""}},
      // OFFSET 256 is 0
      {{"OFFSET 256\r\n", {}}, {99, "Offset 0 is out of range: use 1 to 79 spaces...", ""}},
      {{"", {"-O80"}}, {99, "Offset 80 is out of range: use 1 to 79 spaces...", ""}},
      // -O that is no number
      {{"", {"-Ox"}}, {99, "Offset 0 is out of range: use 1 to 79 spaces...", ""}},
      // TEMPAREA gets its backslash
      {{"LOGFILE T.LOG\r\nTEMPAREA C:\\HOLD\r\n", {kSentinel}},
       {99, kSentinelStop, "TempArea set to \"C:\\HOLD\\\""}},
      // TEMPAREA with its backslash
      {{"LOGFILE T.LOG\r\nTEMPAREA c:\\hold\\\r\n", {kSentinel}},
       {99, kSentinelStop, "TempArea set to \"C:\\HOLD\\\""}},
      {{"", {"-DE"}}, {99, "Unknown Command: \"-DE\"", ""}},
      {{"", {"-D", "-E", kSentinel}}, {99, kSentinelStop, ""}},
      // -1 with more
      {{"", {"-1X"}}, {99, "Unknown Command: \"-1X\"", ""}},
      {{"", {"-KO", "-KN", kSentinel}}, {99, kSentinelStop, ""}},
      // KEEPOLDEST then -1
      {{"KEEPOLDEST\r\n", {"-1", kSentinel}}, {99, kSentinelStop, ""}},
      {{"", {"-KNX", "-KODX", "-KND", "-KN", kSentinel}}, {99, kSentinelStop, ""}},
      // -K alone
      {{"", {"-K"}}, {99, "Unknown Command: \"-K\"", ""}},
      {{"", {"-kx"}}, {99, "Unknown Command: \"-KX\"", ""}},
      {{"", {"-R", "-Rweekly.rpt", kSentinel}}, {99, kSentinelStop, ""}},
      {{"", {"-G"}}, {99, "Unknown Command: \"-G\"", ""}},
      {{"", {"-GOX"}}, {99, "Unknown Command: \"-GOX\"", ""}},
      {{"", {"/q"}}, {99, "Unknown Command: \"-Q\"", ""}},
      // /? after the first argument
      {{"", {"-D", "/?"}}, {99, "Unknown Command: \"-?\"", ""}},
      {{"", {"abc"}}, {99, "Unknown Command: \"ABC\"", ""}},
      // a lone -
      {{"", {"-"}}, {99, "Unknown Command: \"-\"", ""}},
      // a lone /
      {{"", {"/"}}, {99, "Unknown Command: \"-\"", ""}},
      // an empty argument
      {{"", {""}}, {99, "Unknown Command: \"\"", ""}},
      // -L into a missing directory
      {{"", {"-Lnodir\\x.log"}}, {3, "", ""}},
      // /go starts a run
      {{"", {"/go"}}, {0, "", ""}},
      // ? shows the switches
      {{nullptr, {"?"}}, {0, helpEnd, ""}},
      // -? shows them too
      {{"", {"-?", "-Q"}}, {0, helpEnd, ""}},
      // no -GO and no terminal
      {{"", {}},
       {99, "The options screen needs a screen-capable terminal; -GO runs unattended.", ""}},
  };
  // A line looked for and found reads as itself; one not found as the whole text it was
  // looked for in.
  CheckTable(cases, [](const std::tuple<const char*, std::vector<std::string>>& start,
                       const Stop& expected) {
    const auto& [config, arguments] = start;
    const auto& [exitCode, outputLine, logLine] = expected;
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "AREA1");
    if (config) dir.Write("TWINCULL.CFG", std::string(config) + kArea);
    ProgramResult result = RunProgram(TWINCULL_BIN, arguments);
    auto found = [](const std::string& text, const std::string& line) {
      return line.empty() || HasLine(text, line) ? line : text;
    };
    std::string log = logLine.empty() ? "" : dir.Read("T.LOG");
    return Stop{result.exitCode, found(result.output, outputLine), found(log, logLine)};
  });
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
  text << "ConfigFile=" << o.ConfigFile << " AreaListFile=" << o.AreaListFile
       << " LogFile=" << o.LogFile << " ReportFile=" << o.ReportFile
       << " SortProgram=" << o.SortProgram << " TempArea=" << o.TempArea
       << " Offset=" << int(o.Offset) << " flags:";
  const std::pair<const char*, bool> flags[] = {{"ReportOnly", o.ReportOnly},
                                                {"Interactive", o.Interactive},
                                                {"Go", o.Go},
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
  for (const auto& [name, on] : flags) {
    if (on) text << ' ' << name;
  }
  return text.str();
}

// The settings of a fresh record changed by `set`, described.
std::string With(void (*set)(RunOptionsRecord&)) {
  RunOptionsRecord settings;
  set(settings);
  return Describe(settings);
}

TEST(Options, SettingsFromConfigurationAndSwitches) {
  // The configuration and the arguments; the settings they make.
  // clang-format off
  const TestCase<std::tuple<std::string, std::vector<std::string>>, std::string> cases[] = {
      // defaults
      {{"", {}}, With([](RunOptionsRecord&) {})},
      // indented lower-case keyword
      {{"  checksize\r\n", {}}, With([](RunOptionsRecord& o) { o.CheckSize = true; })},
      // every flag keyword in mixed case
      {{"reportonly\nRenameInstead\nsamedate\nCHECKEXT\ncompareFiles\nCheckSize\nnonums\n", {}},
       With([](RunOptionsRecord& o) {
         o.RenameInstead = o.SameDate = o.CheckExt = o.CompareFiles = o.CheckSize = o.NoNums = true;
       })},
      // every flag switch
      {{"", {"-!", "-d", "/E", "-F", "-Z", "-V"}}, With([](RunOptionsRecord& o) {
         o.RenameInstead = o.SameDate = o.CheckExt = o.CompareFiles = o.CheckSize = o.NoNums = true;
       })},
      // values keep their case
      {{"AREAFILE areas.lst extra\nSORTPROGRAM \"C:\\My Sort\\sort.exe\"\n", {}},
       With([](RunOptionsRecord& o) {
         o.AreaListFile = "areas.lst";
         o.SortProgram = "C:\\My Sort\\sort.exe";
       })},
      // switch texts are upper case
      {{"", {"-Aareas.lst", "-Sksort.exe", "-Tc:\\hold", "-Lrun.log"}},
       With([](RunOptionsRecord& o) {
         o.AreaListFile = "AREAS.LST";
         o.SortProgram = "KSORT.EXE";
         o.TempArea = "C:\\HOLD";
         o.LogFile = "RUN.LOG";
       })},
      // -C is taken in the first pass only
      {{"", {"-ctwincull.cfg"}}, With([](RunOptionsRecord& o) { o.ConfigFile = "TWINCULL.CFG"; })},
      {{"OFFSET 300\n", {}}, With([](RunOptionsRecord& o) { o.Offset = 44; })},
      // -O overrides OFFSET
      {{"OFFSET 300\n", {"-O40"}}, With([](RunOptionsRecord& o) { o.Offset = 40; })},
      // TEMPAREA adds the backslash
      {{"TEMPAREA C:\\HOLD\n", {}}, With([](RunOptionsRecord& o) { o.TempArea = "C:\\HOLD\\"; })},
      // TEMPAREA on a Linux path
      {{"TEMPAREA /srv/hold\n", {}}, With([](RunOptionsRecord& o) { o.TempArea = "/srv/hold/"; })},
      // TEMPAREA without a value
      {{"TEMPAREA\n", {}}, With([](RunOptionsRecord&) {})},
      // -T stores the text as given
      {{"TEMPAREA C:\\OLD\n", {"-TC:\\HOLD"}},
       With([](RunOptionsRecord& o) { o.TempArea = "C:\\HOLD"; })},
      {{"", {"-D", "-E"}}, With([](RunOptionsRecord& o) { o.SameDate = o.CheckExt = true; })},
      {{"", {"-KO", "-KN"}}, With([](RunOptionsRecord& o) { o.KeepNewest = true; })},
      // KEEPOLDEST then -1
      {{"KEEPOLDEST\n", {"-1"}}, With([](RunOptionsRecord& o) { o.DeleteFirst = true; })},
      // preference keywords, last wins
      {{"KEEPNEWESTDIRECTORY\nDELETEFIRST\nKEEPOLDESTDIRECTORY\n", {}},
       With([](RunOptionsRecord& o) { o.KeepOldestDir = true; })},
      // KEEPNEWEST after KEEPNEWESTDIRECTORY
      {{"keepnewestdirectory\nkeepnewest\n", {}},
       With([](RunOptionsRecord& o) { o.KeepNewest = true; })},
      {{"", {"-KNX"}}, With([](RunOptionsRecord& o) { o.KeepNewest = true; })},
      {{"", {"-KODX"}}, With([](RunOptionsRecord& o) { o.KeepOldestDir = true; })},
      {{"", {"-KND", "-KN"}}, With([](RunOptionsRecord& o) { o.KeepNewest = true; })},
      // -1 then -KND
      {{"", {"-1", "-KND"}}, With([](RunOptionsRecord& o) { o.KeepNewestDir = true; })},
      // -R keeps the report file
      {{"", {"-R"}}, With([](RunOptionsRecord&) {})},
      {{"", {"-Rweekly.rpt"}}, With([](RunOptionsRecord& o) { o.ReportFile = "WEEKLY.RPT"; })},
      {{"", {"/go"}}, With([](RunOptionsRecord& o) { o.Go = true; })},
      // -GO with -V still only reports
      {{"NONUMS\n", {"-GO"}}, With([](RunOptionsRecord& o) { o.Go = o.NoNums = true; })},
      // a switch text is cut at 99
      {{"", {"-S" + std::string(120, 'k')}},
       With([](RunOptionsRecord& o) { o.SortProgram = std::string(99, 'K'); })},
      // a line is cut at 255
      {{"SORTPROGRAM " + std::string(300, 's') + "\n", {}},
       With([](RunOptionsRecord& o) { o.SortProgram = std::string(255 - 12, 's'); })},
      // a LOGFILE line without a value
      {{"LOGFILE a.log\nLOGFILE\n", {}}, With([](RunOptionsRecord&) {})},
      // text after the end-of-text mark
      {{"CHECKSIZE\n\x1A" "NOPE\n", {}}, With([](RunOptionsRecord& o) { o.CheckSize = true; })},
  };
  // clang-format on
  CheckTable(cases, [](const std::string& config, const std::vector<std::string>& arguments) {
    TempDir dir;
    dir.Write("TWINCULL.CFG", config + kArea);
    LoadOptionsWith(arguments);
    return Describe(RunOptions);
  });
}

TEST(Options, LoadingResetsEarlierSettings) {
  TempDir dir;
  dir.Write("TWINCULL.CFG", kArea);
  RunOptions.CheckSize = RunOptions.KeepOldest = true;
  RunOptions.Offset = 7;
  LoadOptionsWith({});
  EXPECT_EQ(Describe(RunOptions), Describe(RunOptionsRecord{}));
}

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
  SetDeletePreference(&RunOptionsRecord::DeleteFirst, false);
  for (DeletePreference each : all) EXPECT_FALSE(RunOptions.*each);
}

TEST(Options, IgnoringVersionNumbersUnattendedOnlyReports) {
  // Interactive, ReportOnly and NoNums before, the flag set and its value; the three after.
  using Flags = std::tuple<bool, bool, bool>;
  const TestCase<std::tuple<Flags, OptionFlag, bool>, Flags> cases[] = {
      // clang-format off
      // NoNums on, unattended
      {{{false, false, false}, &RunOptionsRecord::NoNums, true}, {false, true, true}},
      // unattended, with NoNums
      {{{true, false, true}, &RunOptionsRecord::Interactive, false}, {false, true, true}},
      // ReportOnly off, unattended with NoNums
      {{{false, true, true}, &RunOptionsRecord::ReportOnly, false}, {false, true, true}},
      // ReportOnly off, interactive
      {{{true, true, true}, &RunOptionsRecord::ReportOnly, false}, {true, false, true}},
      // ReportOnly off, without NoNums
      {{{false, true, false}, &RunOptionsRecord::ReportOnly, false}, {false, false, false}},
      // NoNums off
      {{{false, true, true}, &RunOptionsRecord::NoNums, false}, {false, true, false}},
      // clang-format on
  };
  CheckTable(cases, [](const Flags& before, OptionFlag flag, bool on) {
    RunOptions = RunOptionsRecord{};
    std::tie(RunOptions.Interactive, RunOptions.ReportOnly, RunOptions.NoNums) = before;
    SetOptionFlag(flag, on);
    return Flags{RunOptions.Interactive, RunOptions.ReportOnly, RunOptions.NoNums};
  });
}

}  // namespace
