#include "twincull/check/upload_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/table.h"
#include "tests/support/temp_dir.h"
#include "twincull/check/check_request.h"
#include "twincull/filelist/area_line.h"
#include "twincull/run/run_options.h"

namespace {

class UploadCheckTest : public testing::Test {
 protected:
  // A file on the board with the date of noon on the day given.
  void File(const std::string& path, const std::string& bytes, int year = 2020, int month = 1,
            int day = 1) {
    dir_.Write(path, bytes);
    SetFileDate(dir_.path() / path, year, month, day);
  }
  CheckFindings Check(const std::vector<std::string>& files) {
    std::deque<Upload> uploads;
    for (const std::string& file : files) uploads.emplace_back(file);
    return FindUploadDupes(uploads, ReadAreaLines("AREAS.CFG"));
  }
  std::vector<std::string> Dupes(const std::vector<std::string>& files) {
    return Check(files).dupes;
  }

  TempDir dir_;
};

TEST(CheckRequest, SwitchesBeforeTheWordAndFilesAfterIt) {
  EXPECT_FALSE(ReadCheckRequest({}));
  EXPECT_FALSE(ReadCheckRequest({"-Z", "FOO.ZIP"}));
  EXPECT_FALSE(ReadCheckRequest({"--CHECK", "FOO.ZIP"}));
  std::optional<CheckRequest> request = ReadCheckRequest({"-Z", "/D", "--check", "up/a.zip", "-E"});
  ASSERT_TRUE(request);
  EXPECT_EQ(request->switches, (std::vector<std::string>{"-Z", "/D"}));
  // After the word every argument is a FILE, whatever it begins with.
  EXPECT_EQ(request->files, (std::vector<std::string>{"up/a.zip", "-E"}));
  request = ReadCheckRequest({"--check"});
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->switches.empty());
  EXPECT_TRUE(request->files.empty());
}

TEST_F(UploadCheckTest, EachPairTestAndTheirCombinationsAsTheScanAppliesThem) {
  dir_.Write("AREAS.CFG", "AREA A\r\nAREA B\r\nAREA C\r\nAREA D\r\nAREA E\r\nAREA F\r\n");
  for (const char* area : {"A", "B", "C", "D", "F"})
    dir_.Write(std::string(area) + "/FILES.BBS", "FOO.ZIP  a copy\r\n");
  dir_.Write("E/FILES.BBS", "FOO.ARJ  another extension\r\n");
  File("up/foo.zip", "abc");
  File("A/FOO.ZIP", "abc");              // the same in every way
  File("B/FOO.ZIP", "xyz");              // other bytes
  File("C/FOO.ZIP", "abcd");             // another size
  File("D/FOO.ZIP", "abc", 2019, 5, 5);  // another date
  File("E/FOO.ARJ", "abc");              // another extension; F's copy is gone
  const std::string copies[] = {"E\\FOO.ARJ(3,01-01-2020)", "A\\FOO.ZIP(3,01-01-2020)",
                                "B\\FOO.ZIP(3,01-01-2020)", "C\\FOO.ZIP(4,01-01-2020)",
                                "D\\FOO.ZIP(3,05-05-2019)", "F\\FOO.ZIP(0,00-00-0000)"};
  // The switch letters on; the duplicates, by the first letter of their area, in the order
  // told.
  const TestCase<std::string, std::string> cases[] = {
      {"", "EABCDF"}, {"E", "ABCDF"}, {"Z", "EABD"}, {"D", "EABC"}, {"F", "EAD"},
      {"ZD", "EAB"},  {"ZF", "EAD"},  {"DF", "EA"},  {"ZDF", "EA"}, {"EZDF", "A"},
  };
  CheckTable(cases, [&](const std::string& tests) {
    RunOptions = RunOptionsRecord{};
    RunOptions.CheckExt = tests.find('E') != std::string::npos;
    RunOptions.CheckSize = tests.find('Z') != std::string::npos;
    RunOptions.SameDate = tests.find('D') != std::string::npos;
    RunOptions.CompareFiles = tests.find('F') != std::string::npos;
    // Each line told, as the first letter of its copy's area.
    std::string told;
    for (const std::string& line : Dupes({"up/foo.zip"})) {
      const std::string start = "up/foo.zip(3,01-01-2020) dupe of ";
      std::string copy = line.starts_with(start) ? line.substr(start.size()) : "?" + line;
      bool known = std::find(std::begin(copies), std::end(copies), copy) != std::end(copies);
      told += known ? copy.substr(0, 1) : "[" + line + "]";
    }
    return told;
  });
}

TEST_F(UploadCheckTest, VersionBlindNamesWithTheUploadAsTheFirstName) {
  dir_.Write("AREAS.CFG", "AREA A\r\nAREA B\r\nAREA C\r\n");
  // A's copies come after B's by name: the sorted file list orders by name, then by area.
  dir_.Write("A/FILES.BBS", "PKZ204G.EXE  PKZIP 2.04g\r\nDISK1.ZIP\r\nDISK3.ZIP\r\n");
  dir_.Write("B/FILES.BBS", "pkz110.exe   PKZIP 1.10\r\nPKZ250.EXE   this one\r\n");
  dir_.Write("C/FILES.BBS", "PKZ204G.EXE  PKZIP 2.04g\r\nARJ250.EXE\r\n");
  for (const char* file : {"A/PKZ204G.EXE", "B/PKZ110.EXE", "B/PKZ250.EXE", "C/PKZ204G.EXE",
                           "up/pkz250.exe", "up/disk2.zip"}) {
    File(file, "zip");
  }
  EXPECT_EQ(Dupes({"up/pkz250.exe", "up/disk2.zip"}),
            (std::vector<std::string>{
                "up/pkz250.exe(3,01-01-2020) dupe of B\\PKZ250.EXE(3,01-01-2020)"}));
  RunOptions.NoNums = true;
  // DISK1 after DISK2 is no consecutive part, DISK3 is: the rule looks one way only.
  EXPECT_EQ(
      Dupes({"up/pkz250.exe", "up/disk2.zip"}),
      (std::vector<std::string>{"up/pkz250.exe(3,01-01-2020) dupe of B\\PKZ110.EXE(3,01-01-2020)",
                                "up/pkz250.exe(3,01-01-2020) dupe of A\\PKZ204G.EXE(3,01-01-2020)",
                                "up/pkz250.exe(3,01-01-2020) dupe of C\\PKZ204G.EXE(3,01-01-2020)",
                                "up/pkz250.exe(3,01-01-2020) dupe of B\\PKZ250.EXE(3,01-01-2020)",
                                "up/disk2.zip(3,01-01-2020) dupe of A\\DISK1.ZIP(0,00-00-0000)"}));
}

TEST_F(UploadCheckTest, AnUploadAlreadyListedIsNoDuplicateOfItself) {
  dir_.Write("AREAS.CFG", "AREA A\r\nAREA B\r\nAREA LINK\r\nAREA a\r\n");
  dir_.Write("A/FILES.BBS", "FOO.ZIP\r\nBAR.ZIP\r\nFOO.ZIP listed again\r\n");
  dir_.Write("B/FILES.BBS", "FOO.ZIP\r\n");
  File("A/FOO.ZIP", "abc");
  File("B/FOO.ZIP", "abc");
  // The same folder by another name, and again under its own name in another case.
  std::filesystem::create_directory_symlink("A", dir_.path() / "LINK");
  RunOptions.CompareFiles = true;
  for (const char* given : {"A/FOO.ZIP", "a/foo.zip", "LINK/FOO.ZIP"}) {
    EXPECT_EQ(Dupes({given}),
              (std::vector<std::string>{std::string(given) +
                                        "(3,01-01-2020) dupe of B\\FOO.ZIP(3,01-01-2020)"}))
        << given;
  }
  // A copy listed twice, or by two areas of one folder, is told once.
  EXPECT_EQ(
      Dupes({"B/FOO.ZIP"}),
      (std::vector<std::string>{"B/FOO.ZIP(3,01-01-2020) dupe of A\\FOO.ZIP(3,01-01-2020)",
                                "B/FOO.ZIP(3,01-01-2020) dupe of LINK\\FOO.ZIP(3,01-01-2020)"}));
}

TEST_F(UploadCheckTest, TheBoardsOwnFilesAreNeverCandidates) {
  dir_.Write("AREAS.CFG",
             "AREA A\r\nAREA B\r\nAREA C C\\00_INDEX.TXT\r\nAREA HOLD\r\nAREA LINK LINK.BBS\r\n");
  RunOptions.TempArea = "HOLD\\";
  // Every list lists itself; A also lists files of those names that are none of the board's.
  dir_.Write(
      "A/FILES.BBS",
      "FILES.BBS  this list\r\n00_INDEX.TXT  not C's list\r\nNUKED  not the holding area's\r\n");
  dir_.Write("B/FILES.BBS", "FILES.BBS\r\n");
  dir_.Write("C/00_INDEX.TXT",
             "00_INDEX.TXT  This file!!!\r\nFILES.BBS  a stray list, which C does not read\r\n");
  dir_.Write("HOLD/FILES.BBS", "NUKED\r\nFILES.BBS\r\n");
  dir_.Write("HOLD/NUKED", "records");
  // C's list again, by a path of another folder.
  std::filesystem::create_directory_symlink("C", dir_.path() / "LINK");
  dir_.Write("LINK.BBS", "00_INDEX.TXT\r\n");
  File("C/FILES.BBS", "a stray list");
  for (const char* file :
       {"A/00_INDEX.TXT", "A/NUKED", "up/files.bbs", "up/00_index.txt", "up/nuked"})
    File(file, "x");
  EXPECT_EQ(Dupes({"up/files.bbs", "up/00_index.txt", "up/nuked"}),
            (std::vector<std::string>{
                "up/files.bbs(1,01-01-2020) dupe of C\\FILES.BBS(12,01-01-2020)",
                "up/00_index.txt(1,01-01-2020) dupe of A\\00_INDEX.TXT(1,01-01-2020)",
                "up/nuked(1,01-01-2020) dupe of A\\NUKED(1,01-01-2020)"}));
}

TEST_F(UploadCheckTest, ARealListFindsTheCopiesOfItsEntries) {
  // A file-echo list written by others: lower-case names, 33-space continuation lines, CR LF.
  std::filesystem::path real = std::filesystem::path(SOURCE_DIR) /
                               "../shared/realworld/filesbbs/Kurt-Elliott-1-BFDS/FILES.BBS";
  if (!std::filesystem::exists(real)) GTEST_SKIP() << "no real lists beside the project";
  dir_.Write("AREAS.CFG", "AREA A\r\nAREA B\r\n");
  std::filesystem::create_directories(dir_.path() / "A");
  std::filesystem::create_directories(dir_.path() / "B");
  std::filesystem::copy_file(real, dir_.path() / "A/FILES.BBS");
  std::filesystem::copy_file(real, dir_.path() / "B/FILES.BBS");
  File("A/2all.zip", "2all");
  File("up/2ALL.ZIP", "2all");
  // A continuation line's first word ("2all v1.00") names no file.
  File("up/v1.00", "2all");
  EXPECT_EQ(
      Dupes({"up/2ALL.ZIP", "up/v1.00"}),
      (std::vector<std::string>{"up/2ALL.ZIP(4,01-01-2020) dupe of A\\2ALL.ZIP(4,01-01-2020)",
                                "up/2ALL.ZIP(4,01-01-2020) dupe of B\\2ALL.ZIP(0,00-00-0000)"}));
  RunOptions.CheckSize = true;
  EXPECT_EQ(
      Dupes({"up/2ALL.ZIP"}),
      (std::vector<std::string>{"up/2ALL.ZIP(4,01-01-2020) dupe of A\\2ALL.ZIP(4,01-01-2020)"}));
}

TEST_F(UploadCheckTest, AListThatCannotBeReadIsToldAndTheOthersAreRead) {
  dir_.Write("AREAS.CFG", "AREA A\r\nAREA EMPTY\r\nAREA B\r\n");
  dir_.Write("A/FILES.BBS", "FOO.ZIP\r\n");
  dir_.Write("B/FILES.BBS", "FOO.ZIP\r\n");
  std::filesystem::create_directory(dir_.path() / "EMPTY");
  File("up/FOO.ZIP", "abc");
  CheckFindings findings = Check({"up/FOO.ZIP"});
  EXPECT_EQ(findings.listsRead, 2u);
  ASSERT_EQ(findings.unreadable.size(), 1u);
  EXPECT_EQ(findings.unreadable[0].path, "EMPTY\\FILES.BBS");
  EXPECT_EQ(findings.unreadable[0].dosError, 2);
  EXPECT_EQ(findings.dupes.size(), 2u);
}

}  // namespace
