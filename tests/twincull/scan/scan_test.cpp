#include "twincull/scan/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/board.h"
#include "tests/support/scoped_threads.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

using Verdict = ScanJudge::Verdict;
using Decision = std::function<Verdict(const FileListLine& first, const FileListLine& second)>;

// Writes down what the scan tells it, in order: the lines read as numbers, the pairs as
// "FIRST = SECOND"; each pair is decided by `decide`.
class FakeJudge final : public ScanJudge {
 public:
  explicit FakeJudge(Decision decide) : decide_(std::move(decide)) {}
  void Progress(int32_t linesRead) override { events.push_back(std::to_string(linesRead)); }
  Verdict Decide(const FileListLine& first, const FileListLine& second) override {
    events.push_back(first.text + " = " + second.text);
    return decide_(first, second);
  }
  std::vector<std::string> Pairs() const {
    std::vector<std::string> pairs;
    std::copy_if(events.begin(), events.end(), std::back_inserter(pairs),
                 [](const std::string& event) { return event.find(" = ") != std::string::npos; });
    return pairs;
  }

  std::vector<std::string> events;

 private:
  Decision decide_;
};

Decision Always(Verdict verdict) {
  return [verdict](const FileListLine&, const FileListLine&) { return verdict; };
}

class ScanTest : public BoardTest {
 protected:
  // Areas A1, A2, ... each listing and holding the names given for it; the file list is then
  // read in area order, which for one name is its sorted order.
  void Areas(const std::vector<std::vector<std::string>>& areas) {
    std::string areaLines;
    for (size_t at = 0; at < areas.size(); ++at) {
      std::string directory = "A" + std::to_string(at + 1);
      areaLines += "AREA " + directory + "\r\n";
      std::string list;
      for (const std::string& name : areas[at]) {
        list += name + " a file\r\n";
        dir_.Write(directory + "/" + name, "same bytes");
      }
      dir_.Write(directory + "/FILES.BBS", list);
    }
    Build(areaLines);
  }
  // Takes the copy of a line away, as a removal would.
  void Remove(const FileListLine& line) {
    std::string path = line.Path();
    std::replace(path.begin(), path.end(), '\\', '/');
    std::filesystem::remove(dir_.path() / path);
  }
};

TEST_F(ScanTest, TheCurrentCopyStaysWhileItExistsAndReportingOnlyMovesOnWhereARemovalWould) {
  struct Case {
    const char* name;
    bool reportOnly;
    const char* missing;  // areas whose copy is gone before the scan
    Verdict verdict;
    bool removes;  // the judge takes away the copy its verdict says goes
    std::vector<std::string> pairs;
  };
  const std::string kAB = "FOO.ZIP AA = FOO.ZIP AB", kAC = "FOO.ZIP AA = FOO.ZIP AC",
                    kBC = "FOO.ZIP AB = FOO.ZIP AC";
  const Case cases[] = {
      {"second removed", false, "", Verdict::kFirstStays, true, {kAB, kAC}},
      {"first removed", false, "", Verdict::kFirstGoes, true, {kAB, kBC}},
      {"skipped", false, "", Verdict::kFirstStays, false, {kAB, kAC}},
      // A removal that failed: the copy is still there to meet the next one.
      {"first chosen but still there", false, "", Verdict::kFirstGoes, false, {kAB, kAC}},
      {"reporting, second would go", true, "", Verdict::kFirstStays, false, {kAB, kAC}},
      {"reporting, first would go", true, "", Verdict::kFirstGoes, false, {kAB, kBC}},
      {"first gone before the scan", false, "1", Verdict::kFirstStays, false, {kAB, kBC}},
      {"reporting, first gone before the scan", true, "1", Verdict::kFirstStays, false, {kAB, kBC}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    UseBoardSettings();
    Areas({{"FOO.ZIP"}, {"FOO.ZIP"}, {"FOO.ZIP"}});
    for (const char* area = test.missing; *area; ++area)
      std::filesystem::remove(dir_.path() / (std::string("A") + *area) / "FOO.ZIP");
    RunOptions.ReportOnly = test.reportOnly;
    FakeJudge judge([&](const FileListLine& first, const FileListLine& second) {
      // The judge looks at both copies before it decides: what it removes must be seen anew.
      first.Facts();
      second.Facts();
      if (test.removes) Remove(test.verdict == Verdict::kFirstGoes ? first : second);
      return test.verdict;
    });
    EXPECT_TRUE(ScanForDupes(judge));
    EXPECT_EQ(judge.Pairs(), test.pairs);
    EXPECT_EQ(RunTotals.LinesRead, 2);
  }
}

TEST_F(ScanTest, ProgressComesForEveryLineBeforeThePairItBrings) {
  Areas({{"A.ZIP", "FOO.ZIP", "Z.ZIP"}, {"FOO.ZIP"}});
  dir_.Write(kFileList, "A.ZIP AA\r\nFOO.ZIP AA\r\nFOO.ZIP AB\r\nZ.ZIP AA\r\n");
  FakeJudge judge(Always(Verdict::kFirstStays));
  EXPECT_TRUE(ScanForDupes(judge));
  EXPECT_EQ(judge.events,
            (std::vector<std::string>{"0", "1", "2", "FOO.ZIP AA = FOO.ZIP AB", "3"}));
}

TEST_F(ScanTest, AListOfNLinesTakesNMinusOneStepsAndAtLeastOne) {
  for (int lines : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(lines);
    UseBoardSettings();
    std::vector<std::string> names;
    for (int n = 0; n < lines; ++n) names.push_back("F" + std::to_string(n) + ".ZIP");
    Areas({names});
    FakeJudge judge(Always(Verdict::kFirstStays));
    EXPECT_FALSE(ScanForDupes(judge));
    std::vector<std::string> steps;
    for (int step = 0; step <= std::max(lines - 1, 1); ++step)
      steps.push_back(std::to_string(step));
    EXPECT_EQ(judge.events, steps);
    EXPECT_EQ(RunTotals.LinesRead, std::max(lines - 1, 1));
  }
}

TEST_F(ScanTest, AStopEndsTheScanAtOnce) {
  Areas({{"BAR.ZIP", "FOO.ZIP"}, {"BAR.ZIP", "FOO.ZIP"}, {"FOO.ZIP"}});
  dir_.Write(kFileList, "BAR.ZIP AA\r\nBAR.ZIP AB\r\nFOO.ZIP AA\r\nFOO.ZIP AB\r\nFOO.ZIP AC\r\n");
  struct Case {
    size_t stopAt;  // the pair answered with a stop, counted from 0
    std::vector<std::string> events;
    int linesRead;
  };
  const Case cases[] = {
      {0, {"0", "1", "BAR.ZIP AA = BAR.ZIP AB"}, 1},
      {1, {"0", "1", "BAR.ZIP AA = BAR.ZIP AB", "2", "3", "FOO.ZIP AA = FOO.ZIP AB"}, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.stopAt);
    size_t decided = 0;
    FakeJudge judge([&](const FileListLine&, const FileListLine&) {
      return decided++ == test.stopAt ? Verdict::kStop : Verdict::kFirstStays;
    });
    EXPECT_TRUE(ScanForDupes(judge));
    EXPECT_EQ(judge.events, test.events);
    EXPECT_EQ(RunTotals.LinesRead, test.linesRead);
  }
}

TEST_F(ScanTest, OneFileReachedThroughTwoAreasIsNoPair) {
  struct Case {
    const char* name;
    const char* second;  // the other area's directory
    void (*make)(const std::filesystem::path& root);
  };
  const Case cases[] = {
      {"another case", "a1", nullptr},
      {"another spelling", "./A1", nullptr},
      {"a symbolic link", "L",
       [](const std::filesystem::path& root) {
         std::filesystem::create_directory_symlink(root / "A1", root / "L");
       }},
      {"a hard link", "B",
       [](const std::filesystem::path& root) {
         std::filesystem::create_directory(root / "B");
         std::filesystem::create_hard_link(root / "A1/FOO.ZIP", root / "B/FOO.ZIP");
         std::filesystem::copy_file(root / "A1/FILES.BBS", root / "B/FILES.BBS");
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    UseBoardSettings();
    std::filesystem::remove_all(dir_.path() / "B");
    std::filesystem::remove(dir_.path() / "L");
    dir_.Write("A1/FILES.BBS", "FOO.ZIP a file\r\n");
    dir_.Write("A1/FOO.ZIP", "same bytes");
    if (test.make) test.make(dir_.path());
    Build("AREA A1\r\nAREA " + std::string(test.second) + "\r\n");
    ASSERT_EQ(RunTotals.TotalFiles, 2);
    FakeJudge judge(Always(Verdict::kFirstGoes));
    EXPECT_FALSE(ScanForDupes(judge));
    EXPECT_TRUE(judge.Pairs().empty());
  }
}

TEST_F(ScanTest, UnderNoNumsACopyThatStayedMeetsAVersionItsNeighboursDoNotPair) {
  // F1 and F3 are versions of one file, F3 and F4 consecutive parts, F1 and F4 versions again:
  // F4 pairs with neither neighbour, yet the copy of F1 that stayed meets it.
  for (const char* count : {"1", "4"}) {
    SCOPED_TRACE(count);
    ScopedThreads threads(count);
    UseBoardSettings();
    RunOptions.NoNums = true;
    RunOptions.ReportOnly = true;
    Areas({{"A.ZIP"}, {"F1.ZIP"}, {"F3.ZIP"}, {"F4.ZIP"}, {"G.ZIP"}});
    FakeJudge judge(Always(Verdict::kFirstStays));
    ScanForDupes(judge);
    EXPECT_EQ(judge.Pairs(),
              (std::vector<std::string>{"F1.ZIP AB = F3.ZIP AC", "F1.ZIP AB = F4.ZIP AD"}));
  }
}

TEST_F(ScanTest, WhatIsFetchedAheadOnWorkersChangesNoPairNoFactAndNoVerdict) {
  // Six areas and 900 names over batch edges: copies gone, spelled in another case on disk, a
  // folder in a file's place, two contents, two dates; some names listed twice in one area.
  std::mt19937 random(27);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  std::string areaLines;
  std::vector<std::string> lists(6);
  for (int area = 0; area < 6; ++area) areaLines += "AREA A" + std::to_string(area + 1) + "\r\n";
  for (int n = 0; n < 900; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05d.%s", n, chance(20) ? "ARJ" : "ZIP");
    for (int area = 0; area < 6; ++area) {
      if (!chance(40)) continue;
      std::string folder = "A" + std::to_string(area + 1) + "/";
      lists[area] += std::string(name) + " a file\r\n";
      if (chance(5)) lists[area] += std::string(name) + " listed again\r\n";
      if (chance(10)) continue;
      std::string onDisk = chance(5) ? "f" + std::string(name + 1) : std::string(name);
      std::filesystem::path path = dir_.path() / (folder + onDisk);
      if (chance(2)) {
        std::filesystem::create_directories(path);
        continue;
      }
      // Most copies of a name are of one size, so that their bytes decide.
      dir_.Write(folder + onDisk, std::string(n % 2 || chance(10) ? 70000 : 10, chance(50) ? 'a' : 'b'));
      auto when = std::filesystem::last_write_time(path);
      if (chance(30)) std::filesystem::last_write_time(path, when - std::chrono::hours(72));
    }
  }
  for (int area = 0; area < 6; ++area) dir_.Write("A" + std::to_string(area + 1) + "/FILES.BBS", lists[area]);

  struct Case {
    const char* name;
    bool RunOptionsRecord::*switches[3];
  };
  const Case cases[] = {
      {"size and date", {&RunOptionsRecord::CheckSize, &RunOptionsRecord::SameDate}},
      {"bytes", {&RunOptionsRecord::CompareFiles}},
      {"bytes, date, no numbers", {&RunOptionsRecord::CompareFiles, &RunOptionsRecord::SameDate,
                                   &RunOptionsRecord::NoNums}},
      {"extension, bytes", {&RunOptionsRecord::CheckExt, &RunOptionsRecord::CompareFiles}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> seen[2];
    for (int run = 0; run < 2; ++run) {
      ScopedThreads threads(run == 0 ? "1" : "4");
      UseBoardSettings();
      for (bool RunOptionsRecord::*option : test.switches)
        if (option) RunOptions.*option = true;
      RunOptions.ReportOnly = true;
      Build(areaLines);
      // The file list as the sort leaves it.
      std::istringstream built(dir_.Read(kFileList));
      std::vector<std::string> lines;
      for (std::string line; std::getline(built, line);) lines.push_back(line);
      std::sort(lines.begin(), lines.end());
      std::string sorted;
      for (const std::string& line : lines) sorted += line + "\n";
      dir_.Write(kFileList, sorted);
      // A verdict that depends on both lines, so the current copy both stays and moves on.
      FakeJudge judge([&](const FileListLine& first, const FileListLine& second) {
        std::string pair = first.text;
        AppendReportedFacts(first.Facts(), pair);
        pair += " = " + second.text;
        AppendReportedFacts(second.Facts(), pair);
        seen[run].push_back(pair);
        bool firstGoes = (first.text.back() + second.text.back() + first.Facts().size) % 3 == 0;
        return firstGoes ? Verdict::kFirstGoes : Verdict::kFirstStays;
      });
      ScanForDupes(judge);
      EXPECT_EQ(RunTotals.LinesRead, static_cast<int32_t>(lines.size()) - 1);
    }
    EXPECT_GT(seen[0].size(), 100u);
    EXPECT_EQ(seen[1], seen[0]);
  }
}

}  // namespace
