// NUKED read by the shape of its lines, the patterns that pick records, and lines added to a
// list's end.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/table.h"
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

// A record's path, directory, name, entry lines, whether a later one replaced its held copy, and
// the name that copy is held under.
using Record =
    std::tuple<std::string, std::string, std::string, std::vector<std::string>, bool, std::string>;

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
      "C:\\MY FILES\\PKZ204G.EXE (held as pkz204~1.exe)\r\n"
      "PKZ204G.EXE  the second one\r\n"
      // Not a mark: the name part of a path never holds a space, nor a held name a separator.
      "ONE\\ODD.ZIP (held as A/B.ZIP)\r\n"
      "ONE\\LAST.ZIP";
  const std::vector<Record> expected = {
      {"C:\\FILES\\UPLOADS\\PKZ204G.EXE",
       "C:\\FILES\\UPLOADS\\",
       "PKZ204G.EXE",
       {"PKZ204G.EXE  PKZIP", " | bar", "+ plus", k32 + "C:\\DOCS\\READ.ME tells more"},
       false,
       "PKZ204G.EXE"},
      {"ONE\\NOENTRY.ZIP", "ONE\\", "NOENTRY.ZIP", {}, false, "NOENTRY.ZIP"},
      {"/srv/bbs/files/foo.zip",
       "/srv/bbs/files/",
       "foo.zip",
       {"foo.zip      the Linux copy"},
       true,
       "foo.zip"},
      {"C:\\MY FILES\\BLANK.ZIP", "C:\\MY FILES\\", "BLANK.ZIP", {}, false, "BLANK.ZIP"},
      {"C:FOO.ZIP", "C:", "FOO.ZIP", {"FOO.ZIP  on drive C:'s own folder"}, false, "FOO.ZIP"},
      {"C:\\MY FILES\\PKZ204G.EXE",
       "C:\\MY FILES\\",
       "PKZ204G.EXE",
       {"PKZ204G.EXE  the second one"},
       false,
       "pkz204~1.exe"},
      {"ONE\\ODD.ZIP (held as A/B.ZIP)", "ONE\\ODD.ZIP (held as A/", "B.ZIP)", {}, false, "B.ZIP)"},
      {"ONE\\LAST.ZIP", "ONE\\", "LAST.ZIP", {}, false, "LAST.ZIP"},
  };
  std::vector<Record> found;
  for (const NukedRecord& record : FindNukedRecords(TextOf(nuked))) {
    found.emplace_back(record.path, record.directory, record.name, record.entryLines,
                       record.replaced, record.heldName);
  }
  EXPECT_EQ(found, expected);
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
  // A pattern and whether it picks the record.
  const TestCase<const char*, bool> cases[] = {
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
  CheckTable(cases, [&record](const char* pattern) { return MatchesPattern(pattern, record); });
}

TEST(ListText, LinesGoAtTheEndEndedAsTheListEndsItsOwn) {
  // A list's bytes before and after.
  const TestCase<std::string, std::string> cases[] = {
      {"A.ZIP a\r\n", "A.ZIP a\r\nNEW.ZIP n\r\n | more\r\n"},                // a DOS list
      {"a.zip a\nb.zip b\r\n", "a.zip a\nb.zip b\r\nNEW.ZIP n\n | more\n"},  // a Linux list
      {"A.ZIP a", "A.ZIP a\r\nNEW.ZIP n\r\n | more\r\n"},  // no line end after the last line
      // before the end-of-text mark
      {"A.ZIP a\r\n\x1A junk", "A.ZIP a\r\nNEW.ZIP n\r\n | more\r\n\x1A junk"},
      {"", "NEW.ZIP n\r\n | more\r\n"},  // an empty list
  };
  CheckTable(cases, [](const std::string& before) {
    DescriptionList list = TextOf(before);
    EXPECT_EQ(ListBytes(list), before);
    AppendLines(list, {"NEW.ZIP n", " | more"});
    return ListBytes(list);
  });
}

}  // namespace
