// The converter run as a program on small .CTL trees in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

// ListLines gives this text for every dated header line, so expected line lists hold no time of
// day and match whenever the test runs.
const char* const kHeader = "<header>";

// Runs the binary named by AREAGRAB_BIN with the given arguments and extra environment entries;
// the tests read the exit code and the captured output from the result.
ProgramResult Grab(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {}) {
  return RunProgram(AREAGRAB_BIN, arguments, environment);
}

// A .CTL file as Maximus keeps them on DOS: CR LF line ends.
std::string Ctl(const std::vector<std::string>& lines) {
  // Every line gets its own CR LF, the last one included, so an empty list gives an empty text.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of an output file; every header line reads as kHeader.
std::vector<std::string> ListLines(const std::string& text) {
  const std::string prefix = ";Update to TWINCULL.CFG on ";
  // The date and time read "Mar 05 14:07:09".
  auto isHeader = [&](const std::string& line) {
    // A header is the prefix plus exactly 15 characters with colons 9 and 12 characters after the
    // prefix: in "Mar 05 14:07:09" index 9 and index 12 are the two colons.
    return line.size() == prefix.size() + 15 && line.compare(0, prefix.size(), prefix) == 0 &&
           line[prefix.size() + 9] == ':' && line[prefix.size() + 12] == ':';
  };
  std::vector<std::string> lines;
  size_t start = 0;
  // Only CR LF splits lines, so a lone CR or LF stays inside a line and makes the comparison fail;
  // text after the last CR LF is never returned, which the check below reports.
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    std::string line = text.substr(start, end - start);
    lines.push_back(isHeader(line) ? kHeader : line);
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
  return lines;
}

// Labels the program's output for failure messages.
std::string Contents(const ProgramResult& result) {
  return "output:\n" + result.output;
}

// The scratch directory is the working directory, so the checks on AREALIST.TXT show that a run
// without arguments creates no default output file.
TEST(Areagrab, WithoutArgumentsShowsBannerAndUsage) {
  TempDir dir;
  ProgramResult result = Grab({});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(
      result.output,
      "\n"
      " < < < < < AREAGRAB V2.2 -- Maximus .CTL to TWINCULL.CFG Converter > > > > >\n"
      "\n"
      "Usage:   AREAGRAB MAX.CTL [Output_filename] [-X...] [-X...] [-X...] ...\n"
      "\n"
      "    Where \"MAX.CTL\" is the name of your root .CTL file,\n"
      "\n"
      "          \"Output_Filename\" is where you want the list to go to,\n"
      "\n"
      "          \"-X...\" is possible exclusions, such as \"-Xe:\" would exclude\n"
      "           any areas found on your E: drive, or \"-Xg:\\0\" would exclude\n"
      "           areas that are on G: that begin with \"0\", like G:\\001A or G:\\060A...\n");
  EXPECT_FALSE(dir.Exists("AREALIST.TXT"));
}

// The no-argument usage text is the reference; each help form must give it byte for byte, exit 0
// and leave no output file.
TEST(Areagrab, AHelpRequestShowsTheUsageAsNoArgumentsDo) {
  TempDir dir;
  std::string usage = Grab({}).output;
  for (const char* help : {"?", "/?", "-?", "-h", "--help"}) {
    ProgramResult result = Grab({help});
    EXPECT_EQ(result.exitCode, 0) << help;
    EXPECT_EQ(result.output, usage) << help;
  }
  EXPECT_FALSE(dir.Exists("AREALIST.TXT"));
}

TEST(Areagrab, VersionIsOneLineWithoutBanner) {
  TempDir dir;
  ProgramResult result = Grab({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "Areagrab 2.2 (Twincull 2.8)\n");
  EXPECT_FALSE(dir.Exists("AREALIST.TXT"));
}

// FileArea 2 has no Download and gives no line; the lower-case path of area 1 comes out
// upper-cased on the screen and in the file. Each run adds a header, its areas and an empty line.
TEST(Areagrab, AppendsEveryAreaWithADownloadLineOncePerRun) {
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({"% areas of the board", "FileArea 1", "  Download c:\\max\\file\\1\\",
                            "End FileArea", "FileArea 2", "  Desc No files here", "End FileArea",
                            "FileArea 3", "  Download C:\\MAX\\FILE\\3\\", "End FileArea"}));
  const std::vector<std::string> oneRun = {kHeader, "Area C:\\MAX\\FILE\\1\\",
                                           "Area C:\\MAX\\FILE\\3\\", ""};

  ProgramResult first = Grab({"MAX.CTL"});
  EXPECT_EQ(first.exitCode, 0) << Contents(first);
  EXPECT_NE(first.output.find("Opening \"MAX.CTL\"...\n"
                              "Area C:\\MAX\\FILE\\1\\\n"
                              "Area C:\\MAX\\FILE\\3\\\n"),
            std::string::npos)
      << Contents(first);
  EXPECT_EQ(ListLines(dir.Read("AREALIST.TXT")), oneRun);

  // Naming the root file in lower case still finds MAX.CTL, and this run appends a second block
  // after the first instead of rewriting the file.
  ProgramResult second = Grab({"max.ctl"});
  EXPECT_EQ(second.exitCode, 0) << Contents(second);
  std::vector<std::string> twoRuns = oneRun;
  twoRuns.insert(twoRuns.end(), oneRun.begin(), oneRun.end());
  EXPECT_EQ(ListLines(dir.Read("AREALIST.TXT")), twoRuns);
}

TEST(Areagrab, OutputFileAndExclusionsFromTheArguments) {
  // The arguments; the file written and its lines.
  using Written = std::tuple<std::string, std::vector<std::string>>;
  // Exclusions start with - or / and an X in either case. "-XG:\0" drops G:\001A but keeps G:\1B,
  // and "-xe:" drops the path written as e:\cd, so patterns are compared with the upper-cased
  // path.
  const TestCase<std::vector<std::string>, Written> cases[] = {
      {{"MAX.CTL", "-xe:", "-XG:\\0"},
       {"AREALIST.TXT", {kHeader, "Area C:\\FILES\\", "Area G:\\1B\\", ""}}},
      {{"MAX.CTL", "OUT.LST", "/xg:"},
       {"OUT.LST", {kHeader, "Area C:\\FILES\\", "Area E:\\CD\\", ""}}},
      {{"MAX.CTL", "/Xe:"},
       {"AREALIST.TXT", {kHeader, "Area C:\\FILES\\", "Area G:\\001A\\", "Area G:\\1B\\", ""}}},
      // An empty pattern excludes nothing; an empty output name is the default one.
      {{"MAX.CTL", "", "-x"},
       {"AREALIST.TXT",
        {kHeader, "Area C:\\FILES\\", "Area E:\\CD\\", "Area G:\\001A\\", "Area G:\\1B\\", ""}}},
      // The header goes out before the first area is tested, even when every area is left out.
      {{"MAX.CTL", "OUT.LST", "-X:\\"}, {"OUT.LST", {kHeader, ""}}},
  };
  // Each case runs in its own scratch directory with the same four areas on C:, E: and G:.
  CheckTable(cases, [](const std::vector<std::string>& arguments) {
    TempDir dir;
    dir.Write("MAX.CTL", Ctl({"FileArea A", "Download C:\\FILES\\", "End FileArea",  //
                              "FileArea B", "Download e:\\cd\\", "End FileArea",     //
                              "FileArea C", "Download G:\\001A\\", "End FileArea",   //
                              "FileArea D", "Download G:\\1B\\", "End FileArea"}));
    ProgramResult result = Grab(arguments);
    EXPECT_EQ(result.exitCode, 0) << Contents(result);
    // Every file the run made, by name.
    std::string written;
    // Every name other than MAX.CTL is joined with spaces, so a stray extra file shows up in the
    // result, and in the empty-name case only AREALIST.TXT appears.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      if (name != "MAX.CTL") written += (written.empty() ? "" : " ") + name;
    }
    // When more than one file was written the joined name does not exist, and the lines come back
    // empty.
    return Written{written,
                   dir.Exists(written) ? ListLines(dir.Read(written)) : std::vector<std::string>{}};
  });
}

// "Area " is 5 characters, so "Area " plus dir34 is 39 characters and one space brings L34 to
// index 40, column 41. With dir35 the line is already 40 characters long, yet one space is still
// added, so L35 lands at index 41.
TEST(Areagrab, FileListStartsInColumn41OrAfterOneSpace) {
  const std::string dir34 = "C:\\" + std::string(30, 'D') + "\\";  // 34 characters
  const std::string dir35 = "C:\\" + std::string(31, 'D') + "\\";  // 35 characters
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({"FileArea 1", "Download C:\\MAX\\FILE\\1\\",
                            "FileList C:\\MAX\\FILE\\1\\FILES.LST", "End FileArea",  //
                            "FileArea 2", "Download " + dir34, "FileList L34", "End FileArea",
                            "FileArea 3", "Download " + dir35, "FileList L35", "End FileArea"}));
  ProgramResult result = Grab({"MAX.CTL"});
  EXPECT_EQ(result.exitCode, 0) << Contents(result);
  std::vector<std::string> lines = ListLines(dir.Read("AREALIST.TXT"));
  ASSERT_EQ(lines.size(), 5u);
  // "Area C:\MAX\FILE\1\" is 19 characters, so 21 spaces pad it to index 40.
  EXPECT_EQ(lines[1], "Area C:\\MAX\\FILE\\1\\                     C:\\MAX\\FILE\\1\\FILES.LST");
  EXPECT_EQ(lines[2], "Area " + dir34 + " L34");
  EXPECT_EQ(lines[3], "Area " + dir35 + " L35");
  // Column 41 is the 41st character, however long the directory before it.
  EXPECT_EQ(lines[1].find("C:\\MAX\\FILE\\1\\FILES.LST"), 40u);
  EXPECT_EQ(lines[2].find("L34"), 40u);
  EXPECT_EQ(lines[3].find("L35"), 41u);
}

// Keywords match in any case, and "Area 2 / End Area" reads like a FileArea block. "Area Data",
// "Area Change Keys []?" and "Area Index" give no line for the Download after them. "End Menu"
// does not end block 3. A second FileList takes the place of the first. An Include inside a block
// is neither opened nor reported. FileArea 4, with no End, is dropped when FileArea 5 starts. A
// bare Download gives nothing. FileArea 7 with no End is still written at the end of the file.
TEST(Areagrab, ReadsAreaBlocksByTheirKeywords) {
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({
                           "FileArea 1",
                           "  Download C:\\ONE\\",
                           "end filearea",
                           "Area 2",
                           "  download C:\\TWO\\",
                           "End Area",
                           "Area Data",
                           "  Download C:\\DATA\\",
                           "Area Change Keys []?",
                           "  Download C:\\CHANGE\\",
                           "Area Index",
                           "  Download C:\\INDEX\\",
                           "FileArea 3",
                           "  End Menu",
                           "  Download C:\\THREE\\",
                           "  FileList C:\\FIRST.LST",
                           "  FileList C:\\SECOND.LST",
                           "  Include NOTREAD.CTL",
                           "End FileArea",
                           "FileArea 4",
                           "  Download C:\\FOUR\\",
                           "FileArea 5",
                           "  Download C:\\FIVE\\",
                           "End FileArea",
                           "FileArea 6",
                           "  Download",
                           "End FileArea",
                           "FileArea 7",
                           "  Download C:\\SEVEN\\",
                       }));
  ProgramResult result = Grab({"MAX.CTL"});
  EXPECT_EQ(result.exitCode, 0) << Contents(result);
  // Area 3's list sits at column 41: "Area C:\THREE\" is 14 characters, padded with 26 spaces.
  EXPECT_EQ(ListLines(dir.Read("AREALIST.TXT")),
            (std::vector<std::string>{
                kHeader,
                "Area C:\\ONE\\",
                "Area C:\\TWO\\",
                "Area C:\\THREE\\                          C:\\SECOND.LST",
                "Area C:\\FIVE\\",
                "Area C:\\SEVEN\\",
                "",
            }));
}

// Names from Include lines and values are upper-cased, so "Tabbed.Ctl" finds TABBED.CTL. The ACS
// line is skipped. "Download \t File\Util\" shows that a mix of spaces and a TAB still counts as
// one separator.
TEST(Areagrab, TabsSeparateWordsAsSpacesDo) {
  TempDir dir;
  // Maximus's own samples: LF line ends and a TAB between keyword and value.
  dir.Write("MAX.CTL", "Include\tTabbed.Ctl\n");
  dir.Write("TABBED.CTL",
            "FileArea\t1\n\tACS\tSysop\n\tDownload\tFile\\NewUp\\\n\tFileList\tFile\\New.Lst\n"
            "End\tFileArea\nFileArea 2\n\tDownload \t File\\Util\\\nEnd FileArea\n");
  ProgramResult result = Grab({"MAX.CTL"});
  EXPECT_EQ(result.exitCode, 0) << Contents(result);
  EXPECT_EQ(ListLines(dir.Read("AREALIST.TXT")),
            (std::vector<std::string>{
                kHeader,
                "Area FILE\\NEWUP\\                        FILE\\NEW.LST",
                "Area FILE\\UTIL\\",
                "",
            }));
}

// Areas from an included file come out where its Include line stands, and nested includes are read
// before the rest of the including file, giving the order A, B1, B2, C, D.
TEST(Areagrab, ReadsIncludesDepthFirstByDosPaths) {
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({"FileArea A", "Download C:\\A\\", "End FileArea",  //
                            "Include Sub\\Areas.Ctl",                          //
                            "Include X:\\extra.ctl",                           //
                            "FileArea D", "Download C:\\D\\", "End FileArea"}));
  // Relative INCLUDE paths are taken from the current directory, not the including file's.
  dir.Write("sub/areas.ctl",
            Ctl({"FileArea B1", "Download C:\\B1\\", "End FileArea", "Include SUB\\MORE.CTL"}));
  dir.Write("sub/more.ctl", Ctl({"FileArea B2", "Download C:\\B2\\", "End FileArea"}));
  dir.Write("drive/EXTRA.CTL", Ctl({"FileArea C", "Download C:\\C\\", "End FileArea"}));
  // TWINCULL_DRIVE_X maps the X: drive to the scratch directory's drive folder, where "extra.ctl"
  // is found as EXTRA.CTL.
  ProgramResult result = Grab({"MAX.CTL"}, {"TWINCULL_DRIVE_X=" + (dir.path() / "drive").string()});
  EXPECT_EQ(result.exitCode, 0) << Contents(result);
  // Each Opening line shows the include name upper-cased as written, not the path found on disk.
  EXPECT_NE(result.output.find("Opening \"MAX.CTL\"...\n"
                               "Area C:\\A\\\n"
                               "Opening \"SUB\\AREAS.CTL\"...\n"
                               "Area C:\\B1\\\n"
                               "Opening \"SUB\\MORE.CTL\"...\n"
                               "Area C:\\B2\\\n"
                               "Opening \"X:\\EXTRA.CTL\"...\n"
                               "Area C:\\C\\\n"
                               "Area C:\\D\\\n"),
            std::string::npos)
      << Contents(result);
  EXPECT_EQ(ListLines(dir.Read("AREALIST.TXT")),
            (std::vector<std::string>{kHeader, "Area C:\\A\\", "Area C:\\B1\\", "Area C:\\B2\\",
                                      "Area C:\\C\\", "Area C:\\D\\", ""}));
}

TEST(Areagrab, StopsAtAnIncludeItCannotFollow) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  // The files, each with its text; the message, whether AREALIST.TXT is there and what stays in
  // it.
  using Stop = std::tuple<std::string, bool, std::vector<std::string>>;
  // Area A opens every root file, so the partial output shows how far a run got before it stopped.
  const std::string area = Ctl({"FileArea A", "Download C:\\A\\", "End FileArea"});
  // MAX.CTL includes L1, each Ln includes L(n+1) up to L21, and L21 is never written. The error
  // names L16.CTL, the seventeenth file counting MAX.CTL, so the depth limit stops the run before
  // L21 is missed.
  Files deepChain = {{"MAX.CTL", area + Ctl({"Include L1.CTL"})}};
  for (int level = 1; level <= 20; ++level) {
    deepChain.push_back({"L" + std::to_string(level) + ".CTL",
                         Ctl({"Include L" + std::to_string(level + 1) + ".CTL"})});
  }
  // Every case ends with exit code 99. Where the file exists, it holds the header and Area A but
  // no closing empty line, and areas after the failing Include are never reached.
  const TestCase<Files, Stop> cases[] = {
      // missing root
      {{}, {"Error opening \"MAX.CTL\"... Are you in your Maximus directory?\n", false, {}}},
      // missing include
      {{{"MAX.CTL",
         area + Ctl({"Include NOPE.CTL", "FileArea B", "Download C:\\B\\", "End FileArea"})}},
       {"Error opening \"NOPE.CTL\"... Are you in your Maximus directory?\n",
        true,
        {kHeader, "Area C:\\A\\"}}},
      // includes itself
      {{{"MAX.CTL", area + Ctl({"Include max.ctl"})}},
       {"Error opening \"MAX.CTL\"... It is already open (an INCLUDE loop).\n",
        true,
        {kHeader, "Area C:\\A\\"}}},
      // includes itself through another file
      {{{"MAX.CTL", area + Ctl({"Include B.CTL"})}, {"B.CTL", Ctl({"Include .\\MAX.CTL"})}},
       {"Error opening \".\\MAX.CTL\"... It is already open (an INCLUDE loop).\n",
        true,
        {kHeader, "Area C:\\A\\"}}},
      // a device included
      {{{"MAX.CTL", area + Ctl({"Include /dev/zero"})}},
       {"Error opening \"/DEV/ZERO\"... not a regular file (DOS error 5).\n",
        true,
        {kHeader, "Area C:\\A\\"}}},
      // nested too deep
      {deepChain,
       {"Error opening \"L16.CTL\"... INCLUDE files nest deeper than 16.\n",
        true,
        {kHeader, "Area C:\\A\\"}}},
  };
  // The message where the output holds it (the whole output where it does not).
  CheckTable(cases, [](const Files& files, const Stop& expected) {
    TempDir dir;
    for (const auto& [name, text] : files) dir.Write(name, text);
    ProgramResult result = Grab({"MAX.CTL"});
    EXPECT_EQ(result.exitCode, 99) << Contents(result);
    const std::string& message = std::get<0>(expected);
    // When the output holds the expected message, the result uses the message itself, so a pass
    // compares equal. Otherwise the whole output goes into the result, and the mismatch shows what
    // the program said.
    bool said = result.output.find(message) != std::string::npos;
    bool written = dir.Exists("AREALIST.TXT");
    std::vector<std::string> lines;
    if (written) lines = ListLines(dir.Read("AREALIST.TXT"));
    return Stop{said ? message : result.output, written, lines};
  });
}

// The loop check only looks at files that are still open: COMMON.CTL is closed again before the
// second Include, so it is read twice and Area A is written twice.
TEST(Areagrab, TheSameFileIncludedTwiceInARowIsNoLoop) {
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({"Include COMMON.CTL", "Include COMMON.CTL"}));
  dir.Write("COMMON.CTL", Ctl({"FileArea A", "Download C:\\A\\", "End FileArea"}));
  ProgramResult result = Grab({"MAX.CTL"});
  EXPECT_EQ(result.exitCode, 0) << Contents(result);
  EXPECT_EQ(ListLines(dir.Read("AREALIST.TXT")),
            (std::vector<std::string>{kHeader, "Area C:\\A\\", "Area C:\\A\\", ""}));
}

// With no Download in any area there is no header either, so the named output file is never
// created, even though the run exits 0. The header goes out with the first area that has a
// Download, as the exclude-all case shows.
TEST(Areagrab, WritesNothingWhenNoAreaHasADownloadDirectory) {
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({"% no file areas", "MsgArea 1", "  Path C:\\MSG\\", "End MsgArea",
                            "FileArea 1", "  Desc Empty", "End FileArea"}));
  ProgramResult result = Grab({"MAX.CTL", "OUT.LST"});
  EXPECT_EQ(result.exitCode, 0) << Contents(result);
  EXPECT_FALSE(dir.Exists("OUT.LST"));
}

TEST(Areagrab, AnOutputFileThatCannotBeWrittenEndsWithItsDosError) {
  TempDir dir;
  dir.Write("MAX.CTL", Ctl({"FileArea A", "Download C:\\A\\", "End FileArea"}));
  // NODIR does not exist, so creating the file fails with DOS error 3, and that number is also the
  // exit code.
  ProgramResult result = Grab({"MAX.CTL", "NODIR\\OUT.LST"});
  EXPECT_EQ(result.exitCode, 3) << Contents(result);
  EXPECT_NE(result.output.find("I/O error 3"), std::string::npos) << Contents(result);
  // A directory in the output file's place says so.
  std::filesystem::create_directory(dir.path() / "OUT.LST");
  result = Grab({"MAX.CTL", "OUT.LST"});
  EXPECT_EQ(result.exitCode, 5) << Contents(result);
  EXPECT_NE(result.output.find("I/O error 5 (Is a directory) on create \"OUT.LST\""),
            std::string::npos)
      << Contents(result);
}

}  // namespace
