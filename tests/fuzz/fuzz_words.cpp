// The word and text helpers: what each promises of its result, for any line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/strings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// True when no byte is below 0x20 or is 0x7F and there is no space at either end; empty text
// counts as clean.
bool Clean(const ShortString& text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ShortString text = Short(std::string(reinterpret_cast<const char*>(data), size));

  ShortString first = FirstWord(text);
  if (!Clean(first) || first.find(' ') != std::string::npos) fuzz::Fail("FirstWord is one clean word", text);
  if (WordN(text, 1) != first) fuzz::Fail("WordN 1 is FirstWord", text);
  // WordN's words are looked for in the line as CollapseSpaces and CleanText leave it, not in the
  // raw text.
  const ShortString cleaned = CleanText(CollapseSpaces(text));
  // Words 2 to 6; an empty word, as a line with fewer words gives, passes both checks.
  for (uint8_t n = 2; n <= 6; ++n) {
    ShortString word = WordN(text, n);
    if (!Clean(word)) fuzz::Fail("WordN gives a clean word", text);
    if (!word.empty() && cleaned.find(word) == std::string::npos) fuzz::Fail("WordN comes from the line", text);
  }

  ShortString upper = UpperCase(text);
  // Upper-casing twice must change nothing more than upper-casing once.
  if (upper.size() != text.size() || UpperCase(upper) != upper) fuzz::Fail("UpperCase keeps length, settles", text);
  // Only a to z may change; every other byte, including those above 0x7F, must come through as it
  // was.
  for (size_t i = 0; i < text.size(); ++i) {
    bool lower = text[i] >= 'a' && text[i] <= 'z';
    if (!lower && upper[i] != text[i]) fuzz::Fail("UpperCase changes only a-z", text);
  }

  int32_t number = TextToInt(text);
  // The round trip starts from the number, not the text, so text such as "007" need not read back
  // to itself; only the number TextToInt gives must survive IntToText.
  if (TextToInt(IntToText(number)) != number) fuzz::Fail("a number read back reads the same", text);

  // Only text with room for one more character and no separator at its end is checked; the result
  // must then be the text followed by exactly one backslash or slash.
  if (text.size() < kShortStringMax && !text.empty() && text.back() != '\\' && text.back() != '/') {
    ShortString withSeparator = AddTrailingBackslash(text);
    if (withSeparator.size() != text.size() + 1 ||
        withSeparator.compare(0, text.size(), text) != 0 ||
        (withSeparator.back() != '\\' && withSeparator.back() != '/'))
      fuzz::Fail("a separator is added and nothing else changes", text);
  }
  return 0;
}
