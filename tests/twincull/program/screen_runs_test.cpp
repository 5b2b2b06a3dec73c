#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/options_session.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const auto& kAreas = kSampleAreas;

using Names = std::set<std::string>;

Names Minus(Names from, const Names& taken) {
  for (const std::string& name : taken) from.erase(name);
  return from;
}

// What one area's folder and list hold, and the bytes of its files.
struct AreaState {
  Names files, listed;
  std::map<std::string, std::string> bytes;
  std::string list;
  std::map<std::string, std::string> spelling;  // as the folder spells each name
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

AreaState StateOf(const TempDir& board, const SampleArea& area) {
  AreaState state{FileNames(board.path() / area.folder),
                  ListedNames(board.path() / area.list),
                  {},
                  ReadFile(board.path() / area.list),
                  {}};
  for (const auto& entry : fs::directory_iterator(board.path() / area.folder)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    state.bytes[name] = ReadFile(entry.path());
    state.spelling[name] = entry.path().filename().string();
  }
  return state;
}

class ScreenRun : public ::testing::Test {
 protected:
  // The copies a report-only unattended run on another copy of the board names, by area, with
  // these lines added to its options file.
  void ReferenceRun(const std::string& configLines) {
    TempDir reference;
    CopySampleBoard(reference);
    reference.Write("TWINCULL.CFG", reference.Read("TWINCULL.CFG") + configLines);
    if (configLines.find("TEMPAREA") != std::string::npos) fs::create_directory("HOLD");
    ProgramResult result = RunProgram(TWINCULL_BIN, {"-GO"}, SampleBoardEnvironment(reference));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const std::string& line : Lines(reference.Read("TWINCULL.RPT"))) {
      if (line.find(" dupe of ") == std::string::npos) continue;
      std::string path = line.substr(0, line.find('('));
      size_t cut = path.rfind('\\') + 1;
      reportNames.insert(path);
      for (size_t area = 0; area < std::size(kAreas); ++area) {
        if (path.substr(0, cut) == kAreas[area].reportDir) named[area].insert(path.substr(cut));
      }
    }
    ASSERT_FALSE(reportNames.empty());
  }

  void StartOnBoard(const std::string& configLines) {
    CopySampleBoard(board);
    board.Write("TWINCULL.CFG", board.Read("TWINCULL.CFG") + configLines);
    if (configLines.find("TEMPAREA") != std::string::npos) fs::create_directory("HOLD");
    for (size_t area = 0; area < std::size(kAreas); ++area)
      before[area] = StateOf(board, kAreas[area]);
    session = std::make_unique<OptionsSession>(SampleBoardEnvironment(board));
    ASSERT_TRUE(session->WaitForCursor(13, 16)) << session->terminal.Output();
  }

  // START, the run to its end, and the screen back.
  void RunToTheEnd(const std::string& start) {
    session->Key(start);
    ASSERT_TRUE(session->WaitForRunEnd()) << session->terminal.Output();
    session->Key(" ");
    ASSERT_TRUE(session->WaitForCursor(58, 23));
  }

  // The paths the log shows after `action` ("Removing: ", "Renaming: ") in the run-th run.
  Names LoggedPaths(const std::string& action, int run) const {
    Names paths;
    int ended = 0;
    for (const std::string& line : Lines(board.Read("TWINCULL.LOG"))) {
      if (line == "Done.") ++ended;
      if (ended == run - 1 && line.starts_with(action)) paths.insert(line.substr(action.size()));
    }
    return paths;
  }

  // The copies in `gone` are no longer in their folders nor in their lists; all else is as it was.
  void ExpectBoard(const std::map<size_t, Names>& gone) {
    for (size_t area = 0; area < std::size(kAreas); ++area) {
      SCOPED_TRACE(kAreas[area].folder);
      Names goneHere = gone.contains(area) ? gone.at(area) : Names{};
      AreaState after = StateOf(board, kAreas[area]);
      EXPECT_EQ(after.files, Minus(before[area].files, goneHere));
      EXPECT_EQ(after.listed, Minus(before[area].listed, goneHere));
      for (const std::string& name : after.listed) {
        EXPECT_EQ(after.bytes[name], before[area].bytes[name]) << name;
      }
    }
  }

  TempDir board;
  std::unique_ptr<OptionsSession> session;
  std::map<size_t, Names> named;
  Names reportNames;
  std::map<size_t, AreaState> before;
};

// Non-Interactive, then START (from item 2 by cursor up, round past item 1).
constexpr const char* kNonInteractive = "\t ";
constexpr const char* kReportOnly = "\x1b[D\x1b[B\x1b[B ";
constexpr const char* kStart = "\x1b[D\x1b[A\r";

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), ::toupper);
  return text;
}

TEST_F(ScreenRun, RemovesWhatTheReportNamesAndRunsAgainAndAgain) {
  ReferenceRun("");
  StartOnBoard("");
  // Report only first: the board stays as it was, and the report names the same copies.
  RunToTheEnd(std::string(kNonInteractive) + kStart);
  ExpectBoard({});
  EXPECT_EQ(LoggedPaths("Removing: ", 1), reportNames);
  // Then removing: exactly those copies go, their entries with them.
  session->Key(kReportOnly);
  RunToTheEnd(kStart);
  EXPECT_EQ(LoggedPaths("Removing: ", 2), reportNames);
  ExpectBoard(named);
  // Report only once more: nothing else changes.
  session->Key(kReportOnly);
  RunToTheEnd(kStart);
  ExpectBoard(named);
  EXPECT_EQ(session->Leave(), 0);
}

TEST_F(ScreenRun, TheHoldingAreaKeepsTheRemovedCopiesAndTheirRecords) {
  ReferenceRun("TEMPAREA HOLD\r\n");
  StartOnBoard("TEMPAREA HOLD\r\n");
  session->Key(kNonInteractive);
  session->Key(kReportOnly);
  RunToTheEnd(kStart);
  EXPECT_EQ(LoggedPaths("Removing: ", 1), reportNames);
  ExpectBoard(named);
  // Each removed copy is held under a name of its own (a name removed twice: NAME~1 for the
  // second), spelled as it was on disk, which its record in NUKED gives.
  Names held{"NUKED"};
  std::map<std::string, std::string> heldSpelling;
  for (const auto& entry : fs::directory_iterator(board.path() / "HOLD")) {
    std::string spelled = entry.path().filename().string();
    heldSpelling[Upper(spelled)] = spelled;
  }
  std::vector<std::string> nuked = Lines(board.Read("HOLD/NUKED"));
  auto recorded = [&](const std::string& line) {
    return std::find(nuked.begin(), nuked.end(), line) != nuked.end();
  };
  for (const auto& [area, names] : named) {
    for (const std::string& name : names) {
      std::string path = kAreas[area].reportDir + name;
      auto record = std::find_if(nuked.begin(), nuked.end(), [&](const std::string& line) {
        return line == path || line.starts_with(path + " (held as ");
      });
      ASSERT_NE(record, nuked.end()) << path;
      std::string heldName =
          *record == path ? name
                          : Upper(record->substr(path.size() + 10, record->size() - path.size() - 11));
      held.insert(heldName);
      EXPECT_EQ(ReadFile(board.path() / "HOLD" / heldSpelling[heldName]), before[area].bytes[name])
          << path;
      if (heldName == name) {
        EXPECT_EQ(heldSpelling[name], before[area].spelling[name]) << path;
      }
      // The entry line, as the list had it.
      for (const std::string& line : Lines(before[area].list)) {
        if (Upper(line).starts_with(name + " ")) {
          EXPECT_TRUE(recorded(line)) << line;
        }
      }
    }
  }
  EXPECT_EQ(FileNames(board.path() / "HOLD"), held);
  EXPECT_EQ(session->Leave(), 0);
}

TEST_F(ScreenRun, RenameDuplicateGivesTheCopiesNewNamesInFolderAndList) {
  ReferenceRun("RENAMEINSTEAD\r\n");
  StartOnBoard("");
  // Non-Interactive, Report Only off, Rename Duplicate: by mouse.
  for (MarkCell mark : {MarkOf(2), MarkOf(3), MarkOf(13)}) session->Click(mark.column, mark.row);
  ASSERT_TRUE(session->MoveMouseAndWait(40, 2));
  ASSERT_TRUE(session->terminal.ReadUntil([&] { return session->Marks() == " X X  X X   X "; }))
      << session->Marks();
  session->Click(60, 23);
  ASSERT_TRUE(session->WaitForRunEnd()) << session->terminal.Output();
  session->Key(" ");
  ASSERT_TRUE(session->WaitForCursor(58, 23));
  EXPECT_EQ(LoggedPaths("Renaming: ", 1), reportNames);
  for (size_t area = 0; area < std::size(kAreas); ++area) {
    SCOPED_TRACE(kAreas[area].folder);
    AreaState after = StateOf(board, kAreas[area]);
    Names gone = Minus(before[area].files, after.files);
    Names added = Minus(after.files, before[area].files);
    EXPECT_EQ(gone, named[area]);
    EXPECT_EQ(added.size(), gone.size());
    // FOO.ZIP becomes FOO?.ZIP with the same bytes, in the folder and in the list.
    for (const std::string& old : gone) {
      size_t dot = old.find('.');
      bool renamed = false;
      for (const std::string& name : added) {
        renamed |= name.size() == old.size() + 1 && name.starts_with(old.substr(0, dot)) &&
                   name.ends_with(old.substr(dot)) && after.bytes[name] == before[area].bytes[old];
      }
      EXPECT_TRUE(renamed) << old;
    }
    Names listed = Minus(before[area].listed, gone);
    listed.insert(added.begin(), added.end());
    EXPECT_EQ(after.listed, listed);
  }
  EXPECT_EQ(session->Leave(), 0);
}

// The pair prompt of an interactive run: the two copies (their paths as the prompt shows them)
// with the highlighted one's keys.
class InteractiveRun : public ScreenRun {
 protected:
  bool WaitForPair(const std::string& first, const std::string& second) {
    return session->WaitForText(2, 2, first + "  Size: ") &&
           session->WaitForText(2, 12, second + "  Size: ");
  }
  bool WaitForHighlight(int row) {
    return session->terminal.ReadUntil([&] { return session->terminal.Attribute(2, row) == 0x0E; });
  }
  // ESC and Y on the prompt: the run ends at once and the options screen comes back.
  void Abort() {
    session->Key("\x1b");
    ASSERT_TRUE(session->WaitForText(24, 11, "║ Exit: Are you SURE (Y/N) ║"));
    session->Key("y");
    ASSERT_TRUE(session->WaitForCursor(58, 23)) << session->terminal.Output();
  }
  std::vector<std::string> LogLines() const { return Lines(board.Read("TWINCULL.LOG")); }
};

TEST_F(InteractiveRun, TheOperatorKillsRenamesAndViewsTheHighlightedCopy) {
  StartOnBoard("VIEW ZIP \"sh -c 'echo listing of $1; echo a complaint >&2' x\"\r\n");
  // Report Only off, then START.
  session->Click(MarkOf(3).column, MarkOf(3).row);
  ASSERT_TRUE(session->MoveMouseAndWait(40, 2));
  ASSERT_TRUE(session->terminal.ReadUntil([&] { return session->Marks() == "X  X  X X     "; }))
      << session->Marks();
  session->Click(60, 23);
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UTILS\\ARJ250.EXE", "LINUX-FILES\\ARJ250.EXE"))
      << session->terminal.Output();
  EXPECT_EQ(session->Text(2, 3, 18), " ARJ 2.50 archiver");
  EXPECT_EQ(session->Text(2, 13, 9), " ARJ 2.50");
  EXPECT_EQ(session->terminal.Attribute(2, 2), 0x0E);
  // K on the second copy, once it is highlighted.
  session->Key("\t");
  ASSERT_TRUE(WaitForHighlight(12));
  session->Key("k");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\DISK1.ZIP", "C:\\FILES\\CDROM\\DISK1.ZIP"));
  EXPECT_EQ(session->Text(55, 12, 10), "  (LOCKED)");
  EXPECT_EQ(session->terminal.Attribute(57, 12), 0x9D);
  // K on the read-only copy: the notice is seen, and the prompt stays on the pair.
  session->Key("\t");
  ASSERT_TRUE(WaitForHighlight(12));
  session->Key("k");
  ASSERT_TRUE(session->WaitForText(22, 11, "║   FILE LOCKED - ACCESS DENIED   ║"));
  ASSERT_TRUE(session->WaitForText(22, 11, "──────"));
  session->Key("\t");
  ASSERT_TRUE(WaitForHighlight(2));
  // R asks for the new name first.
  session->Key("r");
  ASSERT_TRUE(session->WaitForText(20, 11, "║ \"DISK1!.ZIP\": Are you SURE (Y/N) ║"));
  session->Key("y");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\EMPTY.TXT", "C:\\FILES\\UTILS\\EMPTY.TXT"));
  session->Key("\r");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\FOO.ZIP", "C:\\FILES\\ARCHIVE\\FOO.ZIP"));
  // V runs the VIEW rule and shows what it wrote, its complaint after its listing.
  session->Key("v");
  ASSERT_TRUE(session->WaitForText(2, 1, "File: $VIEWIT.TMP, 2 Lines,"));
  EXPECT_EQ(session->Text(1, 2, 11), "listing of ");
  EXPECT_NE(session->terminal.Row(2).find("/FILES/UPLOADS/FOO.ZIP"), std::string::npos);
  EXPECT_EQ(session->Text(1, 3, 11), "a complaint");
  // ESC comes back to the same pair.
  session->Key("\x1b");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\FOO.ZIP", "C:\\FILES\\ARCHIVE\\FOO.ZIP"));
  EXPECT_FALSE(board.Exists("$VIEWIT.TMP"));
  session->Key("\r");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\FOO.ZIP", "C:\\FILES\\CDROM\\FOO.ZIP"));
  session->Key("\r");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\FOO.ZIP", "LINUX-FILES\\FOO.ZIP"));
  session->Key("\r");
  // A text file without a rule is shown itself.
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\NOTES.TXT", "C:\\FILES\\UTILS\\NOTES.TXT"));
  session->Key("v");
  ASSERT_TRUE(session->WaitForText(2, 1, "File: NOTES.TXT,"));
  EXPECT_EQ(session->Text(1, 2, 12), "Sysop notes.");
  session->Key("\x1b");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\NOTES.TXT", "C:\\FILES\\UTILS\\NOTES.TXT"));
  Abort();

  // The killed copy left its folder and its list, its continuation line with it.
  AreaState linuxArea = StateOf(board, kAreas[4]);
  EXPECT_EQ(linuxArea.files, Minus(before[4].files, {"ARJ250.EXE"}));
  EXPECT_EQ(linuxArea.list,
            "foo.zip      FOO adventure game (Linux mirror)\nnotes.txt    Sysop notes\n");
  // The renamed copy has its new name in its folder and in its list.
  AreaState uploads = StateOf(board, kAreas[0]);
  Names files = Minus(before[0].files, {"DISK1.ZIP"});
  files.insert("DISK1!.ZIP");
  EXPECT_EQ(uploads.files, files);
  EXPECT_EQ(uploads.bytes["DISK1!.ZIP"], before[0].bytes["DISK1.ZIP"]);
  std::string list = before[0].list;
  list.replace(list.find("DISK1.ZIP    "), 13, "DISK1!.ZIP   ");
  EXPECT_EQ(uploads.list, list);
  for (size_t area : {1, 2, 3}) {
    AreaState after = StateOf(board, kAreas[area]);
    EXPECT_EQ(after.files, before[area].files);
    EXPECT_EQ(after.list, before[area].list);
  }
  std::vector<std::string> log = LogLines();
  for (const char* line :
       {"Delete: LINUX-FILES\\ARJ250.EXE", "Rename: C:\\FILES\\UPLOADS\\DISK1.ZIP to DISK1!.ZIP",
        "View C:\\FILES\\UPLOADS\\FOO.ZIP(ZIP)",
        "Executing sh -c 'echo listing of $1; echo a complaint >&2' x",
        "View C:\\FILES\\UPLOADS\\NOTES.TXT(TXT)", "Aborted."}) {
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  }
  EXPECT_FALSE(board.Exists("TWINCULL.RPT"));
  EXPECT_EQ(session->Leave(), 0);
}

TEST_F(InteractiveRun, ReportingOnlyTheKeysAskAsEverAndChangeNothing) {
  StartOnBoard("");
  session->Key("\x1b[A\r");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UTILS\\ARJ250.EXE", "LINUX-FILES\\ARJ250.EXE"))
      << session->terminal.Output();
  session->Key("\t");
  ASSERT_TRUE(WaitForHighlight(12));
  session->Key("k");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\DISK1.ZIP", "C:\\FILES\\CDROM\\DISK1.ZIP"));
  session->Key("r");
  ASSERT_TRUE(session->WaitForText(20, 11, "║ \"DISK1!.ZIP\": Are you SURE (Y/N) ║"));
  session->Key("y");
  ASSERT_TRUE(WaitForPair("C:\\FILES\\UPLOADS\\EMPTY.TXT", "C:\\FILES\\UTILS\\EMPTY.TXT"));
  Abort();
  ExpectBoard({});
  EXPECT_FALSE(board.Exists("TWINCULL.RPT"));
  for (const std::string& line : LogLines()) {
    EXPECT_FALSE(line.starts_with("Delete: ") || line.starts_with("Rename: ")) << line;
  }
  EXPECT_EQ(session->Leave(), 0);
}

TEST(StartUp, WithoutATerminalTheOptionsScreenIsOneLineAndExitCode99) {
  TempDir board;
  CopySampleBoard(board);
  ProgramResult result = RunProgram(TWINCULL_BIN, {}, SampleBoardEnvironment(board));
  EXPECT_EQ(result.exitCode, 99);
  EXPECT_TRUE(
      result.output.ends_with("\nThe options screen needs a screen-capable terminal; -GO runs unattended.\n"))
      << result.output;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
}

}  // namespace
