/*
 * Checks the shared string helpers against the results the program depends on: word picking with
 * quotes, removal of control bytes, first-word comparison, integer parsing, centring and path
 * endings. Each table pairs the helper's arguments with its expected result, and CheckTable gets a
 * lambda that calls the helper.
 */
#include "common/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/table.h"

namespace {

// A quote groups words only where it opens a word after a space. At the very start of the text, or
// inside a word as in b"c, it stays part of the word. An unclosed quote runs to the end of the
// text. Word 0, and any word past the last, give "".
TEST(WordN, TakesQuotedAndPlainWords) {
  // The text and the number of the word wanted.
  const TestCase<std::tuple<const char*, uint8_t>, const char*> cases[] = {
      {{"  VIEW   ZIP  \"LIST -v\"  x", 1}, "VIEW"},
      {{"  VIEW   ZIP  \"LIST -v\"  x", 2}, "ZIP"},
      {{"  VIEW   ZIP  \"LIST -v\"  x", 3}, "LIST -v"},
      {{"  VIEW   ZIP  \"LIST -v\"  x", 4}, "x"},
      {{"  VIEW   ZIP  \"LIST -v\"  x", 5}, ""},
      {{"\"C:\\MY FILES\" X", 1}, "\"C:\\MY"},
      {{"\"C:\\MY FILES\" X", 2}, "X"},
      {{"a b\"c d\" e", 2}, "b\"c"},
      {{"a b\"c d\" e", 3}, "e"},
      {{"x \"\" y", 2}, ""},
      {{"x \"\" y", 3}, "y"},
      {{"a \t b", 2}, "b"},
      {{"a \t b", 3}, "b"},
      {{"AREA\tC:\\X", 1}, "AREAC:\\X"},
      {{"AREA \"C:\\unclosed", 2}, "C:\\unclosed"},
      {{"a \"b c", 3}, ""},
      {{"anything", 0}, ""},
      {{"", 2}, ""},
      {{"one", 2}, ""},
  };
  CheckTable(cases, [](const char* text, uint8_t n) { return WordN(text, n); });
}

// TAB and DEL go, outer spaces are trimmed, and a full 255-byte string comes back unchanged.
TEST(CleanText, DropsControlBytesAndOuterSpaces) {
  EXPECT_EQ(CleanText("A\tB"), "AB");
  EXPECT_EQ(CleanText(" \t  \t "), "");
  EXPECT_EQ(CleanText("  x\x7Fy  "), "xy");
  std::string full(255, 'z');
  EXPECT_EQ(CleanText(full), full);
  EXPECT_EQ(FirstWord("  checksize"), "checksize");
  EXPECT_EQ(FirstWord(""), "");
  EXPECT_EQ(CollapseSpaces("a   b  c "), "a b c ");
}

TEST(FirstWordIs, AnswersAsTheFirstWordWouldCompare) {
  // 250 spaces plus 8 letters make 258 bytes. Cut to 255, that leaves "ABCDE" as the first word.
  std::string longLine = std::string(250, ' ') + "ABCDEFGH";
  // The text, the word and whether it is taken in upper case.
  const TestCase<std::tuple<std::string, const char*, bool>, bool> cases[] = {
      {{"FOO.ZIP  a file", "FOO.ZIP", false}, true},
      {{"foo.zip a file", "FOO.ZIP", false}, false},
      {{"foo.zip a file", "FOO.ZIP", true}, true},
      {{"  FOO.ZIP", "FOO.ZIP", false}, true},
      {{"FO\tO.ZIP x", "FOO.ZIP", false}, true},
      {{"FOO.ZIPX", "FOO.ZIP", false}, false},
      {{"FOO.ZI", "FOO.ZIP", false}, false},
      {{"\x7F\x01", "", false}, true},
      {{"", "", true}, true},
      {{"X", "", true}, false},
      // Only the first 255 bytes count.
      {{longLine, "ABCDE", false}, true},
  };
  CheckTable(cases, [](const std::string& text, const char* word, bool upper) {
    // The rule it stands for, made the long way.
    std::string first = FirstWord(Short(text));
    // The expected answer is built from FirstWord of the text cut to 255 bytes, upper-cased only
    // when asked.
    EXPECT_EQ(FirstWordIs(text, word, upper), (upper ? UpperCase(first) : first) == word) << text;
    return FirstWordIs(text, word, upper);
  });
}

// A leading "$" means hex, and inner spaces are skipped. Any other stray byte, a doubled sign, or
// a value outside int32 gives 0.
TEST(TextToInt, ReadsSignsHexAndLimits) {
  const TestCase<const char*, int32_t> cases[] = {
      {" 42 ", 42},
      {"-7", -7},
      {"+7", 7},
      {"$ff", 255},
      {"$1F", 31},
      {"1 000", 1000},
      {"", 0},
      {"4x", 0},
      {"12K", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", INT32_MIN},
      {"-2147483649", 0},
      {"$", 0},
      {"-", 0},
      {"$7FFFFFFF", INT32_MAX},
      {"$80000000", 0},
      {"--1", 0},
  };
  CheckTable(cases, [](const char* text) { return TextToInt(text); });
}

TEST(TextHelpers, CenterAndBackslashRules) {
  // The leading pad is 40 minus half the length, rounded down. For 79 bytes that is 40 - 39 = 1
  // space, and from 80 bytes on there is none.
  EXPECT_EQ(CenterText(""), std::string(40, ' '));
  EXPECT_EQ(CenterText(std::string(79, 'x')), " " + std::string(79, 'x'));
  EXPECT_EQ(CenterText(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(CenterText(std::string(81, 'x')), std::string(81, 'x'));
  EXPECT_EQ(AddTrailingBackslash("C:"), "C:\\");
  EXPECT_EQ(AddTrailingBackslash(""), "\\");
  // A path starting with "/" gets "/". Any other path gets a backslash, even with "/" inside it.
  EXPECT_EQ(AddTrailingBackslash("/srv/bbs"), "/srv/bbs/");
  EXPECT_EQ(AddTrailingBackslash("/srv/bbs/"), "/srv/bbs/");
  EXPECT_EQ(AddTrailingBackslash("C:\\X/Y"), "C:\\X/Y\\");
  // Only a-z change. Bytes above 7Fh and "{" stay as they are.
  EXPECT_EQ(UpperCase("abz\x81{"), "ABZ\x81{");
  EXPECT_EQ(IntToText(-12), "-12");
  EXPECT_EQ(RemoveSpaces(" a b "), "ab");
}

}  // namespace
