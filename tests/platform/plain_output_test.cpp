// Plain lines for a reader that takes ASCII alone (cron mail, a C locale): which locale takes
// UTF-8, and the stand-ins for the code page's glyphs.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/internal/locale_charset.h"

namespace {

TEST(PlainOutput, TheFirstSetLocaleVariableDecidesWhetherUtf8GoesOut) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false},  // cron's bare environment: the C locale
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, nullptr, "de_DE.Utf-8@euro", true},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, "en_US.ISO-8859-1", false},
      {nullptr, nullptr, "en_US", false},
      {"C", nullptr, "C.UTF-8", false},  // LC_ALL overrides everything
      {"", nullptr, "C.UTF-8", true},    // set but empty counts as not set
      {nullptr, "en_US.UTF-8", "C", true},
      {nullptr, "C", "en_US.UTF-8", false},
      {"", "", "ru_RU.KOI8-R", false},
      {"en_GB.UTF-8", "C", "C", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LocaleNamesUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(PlainOutput, FramesBecomePlusMinusAndBarAndEveryOtherGlyphAnAsciiStandIn) {
  struct Case {
    std::string cp437;
    std::string ascii;
  };
  const Case cases[] = {
      {"\xDA\xC4\xC4\xBF", "+--+"},                // single frame
      {"\xB3 -T...  Set \xB3", "| -T...  Set |"},  // its sides, the text untouched
      {"\xC3\xC4\xC2\xC4\xB4", "+-+-+"},           // the help box's joints
      {"\xC0\xC4\xC1\xC4\xD9", "+-+-+"},
      {"\xC5\xC6\xC7\xD8", "++++"},
      {"\xC9\xCD\xBB\xBA\xC8\xBC", "+-+|++"},  // double frame
      {"\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF", "########"},
      {"CAF\x90.ZIP \x81-ber \xE1 \x7F \x01", "CAF?.ZIP ?-ber ? ? ?"},
      {std::string("A\0B\xFF", 4), "A B "},
  };
  for (const Case& c : cases) {
    std::string ascii = platform::Cp437ToAscii(c.cp437);
    EXPECT_EQ(ascii, c.ascii);
    for (char byte : ascii) EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << ascii;
  }
  // Every byte of the code page comes out as exactly one ASCII character.
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string ascii = platform::Cp437ToAscii(all);
  ASSERT_EQ(ascii.size(), 256u);
  for (char byte : ascii) {
    EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
    EXPECT_LT(static_cast<unsigned char>(byte), 0x7F);
  }
  EXPECT_EQ(ascii.substr(0x20, 0x5F), all.substr(0x20, 0x5F));
}

}  // namespace
