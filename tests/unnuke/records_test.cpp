// NUKED read by the shape of its lines, the patterns that pick records, and lines added to a
// list's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "twincull/removal/list_text.h"
#include "twincull/removal/nuked_records.h"
#include "twincull/run/run_options.h"
#include "unnuke/record_patterns.h"

namespace {

const std::string k32(32, ' ');

DescriptionList TextOf(const std::string& bytes) {
  TempDir dir;
  dir.Write("NUKED", bytes);
  return ReadDescriptionFile("NUKED");
}

struct Expected {
  std::string path, directory, name;
  std::vector<std::string> entryLines;
  bool replaced = false;
  std::string heldName = {};  // the name when empty
};

TEST(NukedRecords, FoundByTheShapeOfTheirLines) {
  const std::string nuked =
      "a line no record owns\r\n"
      "C:\\FILES\\UPLOADS\\PKZ204G.EXE\r\n"
      "PKZ204G.EXE  PKZIP\r\n"
      " | bar\r\n"
      "+ plus\r\n" +
      k32 +
      "C:\\DOCS\\READ.ME tells more\r\n"
      "ONE\\NOENTRY.ZIP\r\n"
      "/srv/bbs/files/foo.zip\r\n"
      "foo.zip      the Linux copy\r\n"
      "C:\\MY FILES\\BLANK.ZIP\r\n"
      "\r\n"
      "not a continuation, no record's\r\n"
      "C:FOO.ZIP\r\n"
      "FOO.ZIP  on drive C:'s own folder\r\n"
      // Held under another name, its first copy's name taken.
      "C:\\MY FILES\\PKZ204G.EXE (held as PKZ204~1.EXE)\r\n"
      "PKZ204G.EXE  the second one\r\n"
      // Not a mark: the name part of a path never holds a space, nor a held name a separator.
      "ONE\\ODD.ZIP (held as A/B.ZIP)\r\n"
      "ONE\\LAST.ZIP";
  const std::vector<Expected> expected = {
      {"C:\\FILES\\UPLOADS\\PKZ204G.EXE",
       "C:\\FILES\\UPLOADS\\",
       "PKZ204G.EXE",
       {"PKZ204G.EXE  PKZIP", " | bar", "+ plus", k32 + "C:\\DOCS\\READ.ME tells more"}},
      {"ONE\\NOENTRY.ZIP", "ONE\\", "NOENTRY.ZIP", {}},
      {"/srv/bbs/files/foo.zip",
       "/srv/bbs/files/",
       "foo.zip",
       {"foo.zip      the Linux copy"},
       true},
      {"C:\\MY FILES\\BLANK.ZIP", "C:\\MY FILES\\", "BLANK.ZIP", {}},
      {"C:FOO.ZIP", "C:", "FOO.ZIP", {"FOO.ZIP  on drive C:'s own folder"}},
      {"C:\\MY FILES\\PKZ204G.EXE",
       "C:\\MY FILES\\",
       "PKZ204G.EXE",
       {"PKZ204G.EXE  the second one"},
       false,
       "PKZ204~1.EXE"},
      {"ONE\\ODD.ZIP (held as A/B.ZIP)", "ONE\\ODD.ZIP (held as A/", "B.ZIP)", {}},
      {"ONE\\LAST.ZIP", "ONE\\", "LAST.ZIP", {}},
  };
  std::vector<NukedRecord> records = FindNukedRecords(TextOf(nuked));
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(records[i].path, expected[i].path);
    EXPECT_EQ(records[i].directory, expected[i].directory);
    EXPECT_EQ(records[i].name, expected[i].name);
    EXPECT_EQ(records[i].entryLines, expected[i].entryLines);
    EXPECT_EQ(records[i].replaced, expected[i].replaced);
    EXPECT_EQ(records[i].heldName,
              expected[i].heldName.empty() ? expected[i].name : expected[i].heldName);
  }
}

TEST(NukedRecords, LeavingRecordsKeepsEveryOtherByte) {
  const std::string first = "C:\\A\\ONE.ZIP\r\nONE.ZIP 1\r\n | one\r\n";
  const std::string second = "C:\\A\\TWO.ZIP\r\nTWO.ZIP 2\r\n";
  const std::string third = "C:\\B\\THREE.ZIP\r\nTHREE.ZIP 3";
  NukedList nuked;
  nuked.text = TextOf("stray\n" + first + "\r\n" + second + third);
  nuked.records = FindNukedRecords(nuked.text);
  ASSERT_EQ(nuked.records.size(), 3u);
  EXPECT_EQ(nuked.BytesWithout(&nuked.records[1]), "stray\n" + first + "\r\n" + third);
  nuked.records[0].restored = true;
  EXPECT_EQ(nuked.BytesWithout(&nuked.records[2]), "stray\n\r\n" + second);
  nuked.records[1].restored = nuked.records[2].restored = true;
  EXPECT_EQ(nuked.BytesWithout(nullptr), "stray\n\r\n");
}

TEST(RecordPatterns, NameByDosWildcardsDirectoryAsWritten) {
  NukedRecord record;
  record.directory = "C:\\FILES\\UPLOADS\\";
  record.name = "PKZ204G.EXE";
  struct Case {
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"PKZ204G.EXE", true},
      {"pkz204g.exe", true},
      {"*.*", true},
      {"*.EXE", true},
      {"PKZ*.*", true},
      {"PKZ204?.EXE", true},
      {"PKZ204G.EXE?", true},
      {"PKZ204G.EXEX", false},
      {"*", false},
      {"*.ZIP", false},
      {"PKZ???.EXE", false},
      {"c:\\files\\uploads\\*.exe", true},
      {"C:/FILES/UPLOADS/PKZ204G.EXE", true},
      {"C:\\FILES\\UPLOADS\\", true},
      {"C:\\FILES\\*.*", false},
      {"C:\\FILES\\UTILS\\*.*", false},
      {"UPLOADS\\PKZ204G.EXE", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.pattern, record), c.matches) << c.pattern;
}

TEST(ListText, LinesGoAtTheEndEndedAsTheListEndsItsOwn) {
  struct Case {
    const char* what;
    std::string before, after;
  };
  const Case cases[] = {
      {"a DOS list", "A.ZIP a\r\n", "A.ZIP a\r\nNEW.ZIP n\r\n | more\r\n"},
      {"a Linux list", "a.zip a\nb.zip b\r\n", "a.zip a\nb.zip b\r\nNEW.ZIP n\n | more\n"},
      {"no line end after the last line", "A.ZIP a", "A.ZIP a\r\nNEW.ZIP n\r\n | more\r\n"},
      {"before the end-of-text mark", "A.ZIP a\r\n\x1A junk",
       "A.ZIP a\r\nNEW.ZIP n\r\n | more\r\n\x1A junk"},
      {"an empty list", "", "NEW.ZIP n\r\n | more\r\n"},
  };
  for (const Case& c : cases) {
    DescriptionList list = TextOf(c.before);
    EXPECT_EQ(ListBytes(list), c.before) << c.what;
    AppendLines(list, {"NEW.ZIP n", " | more"});
    EXPECT_EQ(ListBytes(list), c.after) << c.what;
  }
}

}  // namespace
