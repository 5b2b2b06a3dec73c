#include "common/files.h"

#include <filesystem>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "platform/dos_fs.h"
#include "tests/support/fault_hook.h"
#include "tests/support/run_program.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ReadLineN, CountsLinesByTheTextFileRule) {
  TempDir dir;
  const std::string longLine(300, 'L');
  dir.Write("MIXED.TXT", "one\r\ntwo\rthree\nfour\r\r\n" + longLine + "\r\nlast\x1Ahidden\r\n");
  // A line's number; its text.
  const TestCase<int, std::string> cases[] = {
      {0, "one"},
      {1, "one"},
      {-3, "one"},
      {2, "two"},
      {3, "three"},  // LF alone ends a line
      {4, "four"},
      {5, ""},  // CR, then CR LF: an empty line
      {6, longLine.substr(0, 255)},
      {7, "last"},  // 1Ah ends the text
      {8, ""},
      {32767, ""},
  };
  CheckTable(cases, [](int n) { return ReadLineN("mixed.txt", n); });
  EXPECT_EQ(ReadLineN("MISSING.TXT", 1), "");
  EXPECT_EQ(ReadLineN("", 1), "");
}

TEST(ReadLineN, EndsOfTextAndFile) {
  TempDir dir;
  // A file's bytes and a line's number; the line's text.
  const TestCase<std::tuple<std::string, int>, std::string> cases[] = {
      {{"", 1}, ""},
      {{std::string(1, '\x1A') + "after\r\n", 1}, ""},
      {{"no end", 1}, "no end"},
      {{"a\r\n", 2}, ""},
      {{"a\r\n\r\nb", 2}, ""},
      {{"a\r\n\r\nb", 3}, "b"},
      {{"a\r\n\x1A", 2}, ""},
  };
  CheckTable(cases, [&dir](const std::string& bytes, int n) {
    dir.Write("T.TXT", bytes);
    return ReadLineN("T.TXT", n);
  });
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

TEST(CopyFile, CopiesWholeOrSaysSo) {
  TempDir dir;
  std::string content;
  for (int i = 0; i < 10000; ++i) content += static_cast<char>(i * 7);
  dir.Write("SRC.BIN", content);
  EXPECT_TRUE(CopyFile("src.bin", "DEST.BIN"));
  EXPECT_EQ(dir.Read("DEST.BIN"), content);
  // A destination that exists is replaced.
  dir.Write("SMALL.BIN", "x");
  EXPECT_TRUE(CopyFile("SMALL.BIN", "dest.bin"));
  EXPECT_EQ(dir.Read("DEST.BIN"), "x");
  EXPECT_FALSE(CopyFile("MISSING.BIN", "OTHER.BIN"));
  EXPECT_FALSE(dir.Exists("OTHER.BIN"));
}

TEST(CopyFile, NeverTruncatesItsOwnSource) {
  TempDir dir;
  dir.Write("SRC.BIN", "source");
  std::filesystem::create_hard_link(dir.path() / "SRC.BIN", dir.path() / "LINK.BIN");
  for (const char* destination : {"SRC.BIN", "src.bin", "./SRC.BIN", "LINK.BIN"}) {
    EXPECT_FALSE(CopyFile("SRC.BIN", destination)) << destination;
    EXPECT_EQ(dir.Read("SRC.BIN"), "source") << destination;
  }
}

TEST(CopyFile, AFullDiskIsAnIncompleteCopy) {
  TempDir dir;
  dir.Write("SRC.BIN", "source");
  {
    ScopedFaultHook fullDisk(
        [](std::string_view op) { return op == "write" ? dos::kWriteError : 0; });
    EXPECT_FALSE(CopyFile("SRC.BIN", "DEST.BIN"));
  }
  EXPECT_EQ(dir.Read("SRC.BIN"), "source");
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
