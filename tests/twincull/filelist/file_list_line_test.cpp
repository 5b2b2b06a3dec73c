/*
 * Checks that ListCode picks the same second word of a list line as WordN does, across spacing,
 * quotes, tabs, missing words and high bytes.
 */
#include "twincull/filelist/file_list_line.h"

#include <gtest/gtest.h>

#include "common/strings.h"

namespace {

TEST(ListCode, AnswersAsTheWordRuleDoes) {
  for (const char* line : {"FOO.ZIP AB", "FOO.ZIP  AB", " FOO.ZIP AB", "FOO.ZIP AB X", "FOO.ZIP", "",
                           "A\"B C\" D", "FOO.ZIP\tAB", "FOO.ZIP [A", "FOO.ZIP \x80\x41"}) {
    EXPECT_EQ(ListCode(line), WordN(line, 2)) << '"' << line << '"';
  }
}

}  // namespace
