#include "common/files.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "platform/dos_fs.h"
#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

// Every line a TextReader gives, read to the end.
std::vector<std::string> LinesOf(const std::string& bytes) {
  TempDir dir;
  dir.Write("T.TXT", bytes);
  TextReader reader("T.TXT");
  std::vector<std::string> lines;
  for (std::string line; reader.ReadLine(line);) lines.push_back(line);
  reader.Close();
  return lines;
}

using Lines = std::vector<std::string>;

// The lines of whole-line pieces of at least `atLeast` bytes, each piece read on its own; each
// piece's first and last line must be those its reader gives.
Lines LinesInPieces(const std::string& bytes, size_t atLeast) {
  TempDir dir;
  dir.Write("T.TXT", bytes);
  TextReader reader("T.TXT");
  Lines lines;
  for (std::string piece; reader.ReadWholeLines(piece, atLeast);) {
    TextReader own;
    own.OpenBytes(piece);
    Lines inPiece;
    for (std::string line; own.ReadLine(line);) inPiece.push_back(line);
    EXPECT_FALSE(inPiece.empty()) << piece;
    if (inPiece.empty()) break;
    EXPECT_EQ(TextReader::FirstLineOf(piece), inPiece.front());
    EXPECT_EQ(TextReader::LastLineOf(piece), inPiece.back());
    lines.insert(lines.end(), inPiece.begin(), inPiece.end());
  }
  EXPECT_TRUE(reader.AtEnd());
  reader.Close();
  return lines;
}

// A file's bytes; its lines.
std::vector<TestCase<std::string, Lines>> TextFileCases() {
  const std::string longLine(300, 'L');
  // Its CR LF is split between the first two reads.
  const std::string blockLine(65535, 'x');
  return {
      // CR, CR LF and LF alone end a line; CR then CR LF is an empty line; 1Ah ends the text.
      {"one\r\ntwo\rthree\nfour\r\r\n" + longLine + "\r\nlast\x1Ahidden\r\n",
       {"one", "two", "three", "four", "", longLine.substr(0, 255), "last"}},
      {"", {}},
      {std::string(1, '\x1A') + "after\r\n", {}},
      {"no end", {"no end"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\x1A", {"a"}},
      {blockLine + "\r\nb\r\r\nc\n\r", {blockLine.substr(0, 255), "b", "", "c", ""}},
      {"a\rb" + blockLine + "\x1A", {"a", "b" + blockLine.substr(0, 254)}},
  };
}

TEST(TextReader, LinesByTheTextFileRule) {
  CheckTable(TextFileCases(), LinesOf);
}

TEST(TextReader, WholeLinesReadInPiecesGiveTheSameLines) {
  for (size_t atLeast : {size_t{1}, size_t{5}, size_t{65536}, size_t{1} << 20}) {
    SCOPED_TRACE(atLeast);
    CheckTable(TextFileCases(),
               [&](const std::string& bytes) { return LinesInPieces(bytes, atLeast); });
  }
}

TEST(TextReader, RawLinesKeepTheirLengthAndEnding) {
  TempDir dir;
  const std::string longLine(65535, 'x');  // its CR ends the first read block
  dir.Write("RAW.TXT", longLine + "\r\nb\nc\rd");
  TextReader reader("RAW.TXT");
  std::string line, ending;
  ASSERT_TRUE(reader.ReadRawLine(line, ending));
  EXPECT_EQ(line, longLine);
  EXPECT_EQ(ending, "\r\n");
  ASSERT_TRUE(reader.ReadRawLine(line, ending));
  EXPECT_EQ(line + ending, "b\n");
  ASSERT_TRUE(reader.ReadRawLine(line, ending));
  EXPECT_EQ(line + ending, "c\r");
  ASSERT_TRUE(reader.ReadRawLine(line, ending));
  EXPECT_EQ(line + ending, "d");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadRawLine(line, ending));
  reader.Close();
}

TEST(AppendLine, WritesAtTheEndOfTextMark) {
  TempDir dir;
  const std::string tail130(130, 't');
  const TestCase<std::string, std::string> cases[] = {
      {"old\r\n", "old\r\nnew\r\n"},
      {"old\r\n\x1A", "old\r\nnew\r\n"},
      {"old\r\n\x1A\x1A junk", "old\r\nnew\r\n"},
      {"old", "oldnew\r\n"},
      // A mark before the last 128 bytes is not looked for.
      {"\x1A" + tail130, "\x1A" + tail130 + "new\r\n"},
  };
  CheckTable(cases, [&dir](const std::string& before) {
    dir.Write("LOG.TXT", before);
    // Changed by hand: opened afresh, as at the start of a run.
    CloseAppends();
    AppendLine("log.txt", "new");
    EXPECT_FALSE(dir.Exists("log.txt"));
    return dir.Read("LOG.TXT");
  });
  AppendLine("New.Log", "one");
  AppendLine("NEW.LOG", "two");
  EXPECT_EQ(dir.Read("New.Log"), "one\r\ntwo\r\n");
  AppendLine("", "nothing");
}

TEST(AppendLine, EachLineIsInTheFileAtOnceAndAFileThisProgramErasesIsMadeAgain) {
  TempDir dir;
  for (const char* name : {"R.RPT", "L.LOG", "A.TMP", "B.TMP", "N.LST", "R.RPT"})
    AppendLine(name, name);
  EXPECT_EQ(dir.Read("R.RPT"), "R.RPT\r\nR.RPT\r\n") << "more files than are kept open";
  EXPECT_EQ(dir.Read("N.LST"), "N.LST\r\n");
  EraseFile("R.RPT");
  AppendLine("R.RPT", "after");
  EXPECT_EQ(dir.Read("R.RPT"), "after\r\n");
  dos::File other;
  ASSERT_EQ(other.Open("R.RPT", dos::File::Mode::kWrite), dos::kOk);
  ASSERT_EQ(other.Seek(5), dos::kOk);
  ASSERT_EQ(other.Write("\r\nmore\r\n", 8), dos::kOk);
  ASSERT_EQ(other.Close(), dos::kOk);
  AppendLine("R.RPT", "last");
  EXPECT_EQ(dir.Read("R.RPT"), "after\r\nmore\r\nlast\r\n") << "written at the end, wherever it is";
}

TEST(FatalIoError, EndsTheProgramWithTheDosNumber) {
  // The log switch and the exit code.
  const TestCase<const char*, int> cases[] = {
      {"-L/missing/dir/x.log", 3}, {"-LLOCKED.LOG", 5},  // read-only, even for root
  };
  CheckTable(cases, [](const char* logSwitch) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "AREA1");
    dir.Write("TWINCULL.CFG", "AREA AREA1\r\n");
    dir.Write("LOCKED.LOG", "kept\r\n");
    std::filesystem::permissions(dir.path() / "LOCKED.LOG", std::filesystem::perms::owner_read);
    ProgramResult result = RunProgram(TWINCULL_BIN, {logSwitch});
    std::string number = "I/O error " + std::to_string(result.exitCode) + " ";
    EXPECT_NE(result.output.find(number), std::string::npos) << result.output;
    EXPECT_EQ(dir.Read("LOCKED.LOG"), "kept\r\n");
    return result.exitCode;
  });
}

}  // namespace
