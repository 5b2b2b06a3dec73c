/*
 * Fills RunOptions in a fixed order. It resets totals and options, finds the configuration file
 * named by -C, and applies each configuration line. The command-line switches then override those
 * values. Last come the checks for --clean, version-number mode under -GO, and the offset range.
 * Yes/no settings are set through member pointers held in keyword tables.
 */
#include "twincull/run/options.h"

#include <string>
#include <vector>

#include "common/box.h"
#include "common/dates.h"
#include "common/fatal.h"
#include "common/files.h"
#include "common/sound.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "platform/console.h"
#include "platform/process.h"
#include "twincull/run/log.h"
#include "twincull/run/run_totals.h"

namespace {

// The switch text is cut to 99 characters.
constexpr size_t kSwitchTextMax = 99;
// The one switch of the Linux kind, taken only as written.
constexpr const char* kCleanSwitch = "--clean";
// Continuation lines are marked by 1 to 79 leading spaces; 0 would mark every line.
constexpr unsigned kOffsetMax = 79;

using Flag = bool RunOptionsRecord::*;

// Pairs a keyword with the RunOptions member it sets, through RunOptions.*flag.
struct FlagName {
  const char* name;
  Flag flag;
};

// The five preferences that SetDeletePreference clears before turning one on.
constexpr DeletePreference kDeletePreferences[] = {
    &RunOptionsRecord::DeleteFirst, &RunOptionsRecord::KeepOldest, &RunOptionsRecord::KeepNewest,
    &RunOptionsRecord::KeepOldestDir, &RunOptionsRecord::KeepNewestDir};

// Configuration keywords can only turn these flags on, never off.
constexpr FlagName kFlagKeywords[] = {{"REPORTONLY", &RunOptionsRecord::ReportOnly},
                                      {"RENAMEINSTEAD", &RunOptionsRecord::RenameInstead},
                                      {"SAMEDATE", &RunOptionsRecord::SameDate},
                                      {"CHECKEXT", &RunOptionsRecord::CheckExt},
                                      {"COMPAREFILES", &RunOptionsRecord::CompareFiles},
                                      {"CHECKSIZE", &RunOptionsRecord::CheckSize},
                                      {"NONUMS", &RunOptionsRecord::NoNums}};

// Each one goes through SetDeletePreference, so the last preference line read wins.
constexpr FlagName kPreferenceKeywords[] = {
    {"DELETEFIRST", &RunOptionsRecord::DeleteFirst},
    {"KEEPNEWESTDIRECTORY", &RunOptionsRecord::KeepNewestDir},
    {"KEEPNEWEST", &RunOptionsRecord::KeepNewest},
    {"KEEPOLDESTDIRECTORY", &RunOptionsRecord::KeepOldestDir},
    {"KEEPOLDEST", &RunOptionsRecord::KeepOldest}};

// The one-letter switches, which must stand alone.
constexpr FlagName kFlagSwitches[] = {
    {"!", &RunOptionsRecord::RenameInstead}, {"D", &RunOptionsRecord::SameDate},
    {"E", &RunOptionsRecord::CheckExt},      {"F", &RunOptionsRecord::CompareFiles},
    {"Z", &RunOptionsRecord::CheckSize},     {"V", &RunOptionsRecord::NoNums}};

// A switch's text: the argument from its third character on.
ShortString SwitchText(const ShortString& argument) {
  // "-LTWIN.LOG" gives "TWIN.LOG"; "-R" gives empty text.
  return argument.size() > 2 ? argument.substr(2, kSwitchTextMax) : ShortString{};
}

uint8_t OffsetOf(const ShortString& text) {
  // Values above 255 wrap before CheckOffset sees them: 256 becomes 0 and is refused.
  return static_cast<uint8_t>(TextToInt(text));
}

void SetLogFile(const ShortString& name) {
  RunOptions.LogFile = name;
  // LogFile is set first, so the date line and the setting line both go into the new log.
  WriteLog(DateTimeText());
  WriteLog("Logfile set to \"" + UpperCase(name) + "\"");
}

void TakeConfigFileName(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    ShortString upper = UpperCase(Short(argument));
    // Runs before the configuration is read. Any argument whose second character is C counts, and
    // the last one wins: "-CTWIN.CFG" gives "TWIN.CFG".
    if (upper.size() >= 2 && upper[1] == 'C') RunOptions.ConfigFile = SwitchText(upper);
  }
}

// A VIEW line is kept for every later view; one without a command runs nothing.
void TakeViewRule(const ShortString& line) {
  ShortString command = WordN(line, 3);
  // "VIEW ZIP cmd" keeps the rule under the key "ZIP"; the key is uppercased and the command is
  // kept as written.
  if (!command.empty()) RunOptions.ViewRules.push_back({UpperCase(WordN(line, 2)), command});
}

// False when the line is none that a configuration file may hold.
bool ApplyConfigLine(const ShortString& line) {
  ShortString keyword = UpperCase(FirstWord(line));
  // Only the keyword is uppercased; the value keeps its case.
  ShortString value = WordN(line, 2);
  if (keyword == "LOGFILE") {
    SetLogFile(value);
  } else if (keyword == "AREAFILE") {
    RunOptions.AreaListFile = value;
    WriteLog("Area List File set to \"" + UpperCase(value) + "\"");
  } else if (keyword == "OFFSET") {
    RunOptions.Offset = OffsetOf(value);
    WriteLog("Offset set to " + IntToText(RunOptions.Offset) + " spaces.");
  } else if (keyword == "TEMPAREA") {
    // Without a value there is no holding area; a lone "\" would name the root directory.
    RunOptions.TempArea = value.empty() ? value : AddTrailingBackslash(value);
    WriteLog("TempArea set to \"" + UpperCase(RunOptions.TempArea) + "\"");
  } else if (keyword == "VIEW") {
    TakeViewRule(line);
  } else if (keyword == "SORTPROGRAM") {
    RunOptions.SortProgram = value;
    WriteLog("Sort Program set to \"" + UpperCase(value) + "\"");
  } else {
    for (const FlagName& entry : kFlagKeywords) {
      if (keyword == entry.name) {
        // Flag keywords never take a value; the flag is simply turned on.
        RunOptions.*entry.flag = true;
        return true;
      }
    }
    for (const FlagName& entry : kPreferenceKeywords) {
      if (keyword == entry.name) {
        SetDeletePreference(entry.flag);
        return true;
      }
    }
    // Blank lines, comments starting with ';' and AREA lines are accepted without effect here.
    return line.empty() || line[0] == ';' || keyword == "AREA";
  }
  return true;
}

void ReadConfigFile() {
  TextReader config(RunOptions.ConfigFile);
  ShortString line;
  while (config.ReadLine(line)) {
    if (!ApplyConfigLine(line)) {
      // The reader is closed before StopOnBadInput is called.
      config.Close();
      // Reading stops at the first line that no keyword accepts.
      StopOnBadInput("Unknown .CFG line: \"" + line + "\"...");
    }
  }
  config.Close();
}

// False when the argument is no switch this program knows.
bool ApplySwitch(const ShortString& argument) {
  // By this point the argument is uppercased and starts with '-'.
  if (argument.size() < 2) return false;
  ShortString text = SwitchText(argument);
  ShortString letter(1, argument[1]);
  for (const FlagName& entry : kFlagSwitches) {
    if (letter != entry.name) continue;
    // A letter switch must stand alone: "-D" is accepted, "-DX" is refused.
    if (argument.size() != 2) return false;
    RunOptions.*entry.flag = true;
    return true;
  }
  switch (argument[1]) {
    case '1':
      if (argument.size() != 2) return false;
      SetDeletePreference(&RunOptionsRecord::DeleteFirst);
      return true;
    case 'K': {
      // "-KN" means newest, "-KND" newest directory, "-KO" oldest, "-KOD" oldest directory; "-KX"
      // is refused.
      if (text.empty() || (text[0] != 'N' && text[0] != 'O')) return false;
      bool directory = text.size() > 1 && text[1] == 'D';
      if (text[0] == 'N') {
        SetDeletePreference(directory ? &RunOptionsRecord::KeepNewestDir
                                      : &RunOptionsRecord::KeepNewest);
      } else {
        SetDeletePreference(directory ? &RunOptionsRecord::KeepOldestDir
                                      : &RunOptionsRecord::KeepOldest);
      }
      return true;
    }
    case 'L':
      // An empty text empties LogFile, and WriteLog then writes nothing.
      SetLogFile(text);
      return true;
    case 'O':
      RunOptions.Offset = OffsetOf(text);
      return true;
    case 'R':
      RunOptions.ReportOnly = true;
      // A bare "-R" keeps the report file already set.
      if (!text.empty()) RunOptions.ReportFile = text;
      return true;
    case 'S':
      RunOptions.SortProgram = text;
      return true;
    case 'T':
      // Taken as written; unlike TEMPAREA, no backslash is added.
      RunOptions.TempArea = text;
      return true;
    case 'A':
      RunOptions.AreaListFile = text;
      return true;
    case 'C':
      // Accepted without action, since TakeConfigFileName has already taken it.
      return true;
    case 'G':
      // The whole argument must read "-GO"; "/GO" passes too, because the prefix has been
      // rewritten.
      if (argument != "-GO") return false;
      RunOptions.Go = true;
      return true;
    default:
      return false;
  }
}

void ApplySwitches(const std::vector<std::string>& arguments) {
  for (const std::string& given : arguments) {
    // Compared before uppercasing, so "--CLEAN" reaches ApplySwitch and is refused as unknown.
    if (given == kCleanSwitch) {
      RunOptions.Clean = true;
      continue;
    }
    ShortString argument = UpperCase(Short(given));
    if (argument.empty() || (argument[0] != '-' && argument[0] != '/')) {
      StopOnBadInput("Unknown Command: \"" + argument + "\"");
    }
    // '/' becomes '-', so each switch can be matched in one form.
    argument[0] = '-';
    if (!ApplySwitch(argument)) StopOnBadInput("Unknown Command: \"" + argument + "\"");
  }
}

// --clean turns Report Only off for the -GO run, and only with a holding area, so that every
// copy that goes can be brought back.
void TakeClean() {
  // Runs after the switches, so -GO and -T are known. It forces ReportOnly off even when
  // REPORTONLY or -R asked for it.
  if (!RunOptions.Clean) return;
  if (!RunOptions.Go) StopOnBadInput("--clean works only with -GO.");
  RunOptions.ReportOnly = false;
  if (RunOptions.TempArea.empty()) {
    StopOnBadInput(
        "--clean needs a holding area: set TEMPAREA (or -T) to a folder that exists and can be "
        "written.");
  }
}

// A -GO run is unattended.
void CheckGoWithNoNums() {
  // A -GO run counts as not interactive. So NoNums with -GO and without ReportOnly stops here,
  // which includes every --clean run.
  if (!NoNumsForbidden(!RunOptions.Go)) return;
  std::vector<std::string> box =
      BoxLines(kSingleFrame, {"  \"Ignore Version Number\" Mode is *only* available in   ",
                              "       \"Report Only\" Mode or \"Interactive\" Mode.        "});
  // The stop writes the bottom line.
  for (size_t line = 0; line + 1 < box.size(); ++line) platform::ConsoleWriteLine(box[line]);
  // The bottom box line is passed to StopOnBadInput as its message.
  StopOnBadInput(box.back());
}

void CheckOffset() {
  // Accepts only 1 to 79; 0 and 80 both stop the run.
  if (RunOptions.Offset >= 1 && RunOptions.Offset <= kOffsetMax) return;
  StopOnBadInput("Offset " + IntToText(RunOptions.Offset) + " is out of range: use 1 to " +
                 IntToText(kOffsetMax) + " spaces...");
}

}  // namespace

void SetDeletePreference(DeletePreference preference, bool on) {
  // All five are cleared first; with on false, every preference ends off.
  for (DeletePreference each : kDeletePreferences) RunOptions.*each = false;
  RunOptions.*preference = on;
}

bool NoNumsForbidden(bool interactive) {
  // Forbidden only when NoNums is on, the run is not interactive, and ReportOnly is off.
  return RunOptions.NoNums && !interactive && !RunOptions.ReportOnly;
}

void SetOptionFlag(OptionFlag flag, bool on) {
  RunOptions.*flag = on;
  // Turning ReportOnly off in a non-interactive run while NoNums is on turns it straight back on.
  if (NoNumsForbidden(RunOptions.Interactive)) RunOptions.ReportOnly = true;
}

void LoadOptions() { LoadOptions(platform::Arguments()); }

void LoadOptions(const std::vector<std::string>& arguments) {
  ResetRunTotals();
  // A second call starts again from the defaults, not from the earlier load.
  RunOptions = RunOptionsRecord{};
  TakeConfigFileName(arguments);
  // The configuration file must exist before anything is read.
  if (!FileExists(RunOptions.ConfigFile)) {
    AlarmTones();
    platform::ConsoleWriteLine("Unable to open \"" + RunOptions.ConfigFile +
                               "\" as a .CFG file...");
    // A new sysop's first start: where to copy one from.
    StopOnBadInput("A sample configuration: " TWINCULL_SAMPLE_CONFIG);
  }
  ReadConfigFile();
  // Switches come after the configuration, so the command line overrides its values.
  ApplySwitches(arguments);
  TakeClean();
  CheckGoWithNoNums();
  CheckOffset();
}
