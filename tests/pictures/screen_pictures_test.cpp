/*
 * Checks the stored screen pictures against their text sources in the source tree's pictures
 * directory, and checks cells of the expanded pictures against the frame, the labels and the
 * colours. Source reads a .screen file through ReadScreenSource; Expand runs ExpandScreenImage
 * into an array of 80 by 25 cells. At and Text address that array by column and row counted from
 * 1, each cell holding its character in the low byte and its attribute in the high byte. Tables of
 * cases pair an input with the value the lambda handed to CheckTable must return.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "common/screen.h"
#include "pictures/screen_images.h"
#include "pictures/screen_source.h"
#include "tests/support/table.h"

namespace {

using Cell = std::pair<int, int>;  // column, row

ScreenCells Source(const std::string& file) {
  // Binary, so the source's line ends reach ReadScreenSource as stored.
  std::ifstream in(std::string(SOURCE_DIR) + "/pictures/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReadScreenSource(text.str());
}

ScreenCells Expand(const ScreenImage& image) {
  // Value-initialised, so any cell the expansion leaves unwritten is 0 and differs from the
  // source.
  ScreenCells cells{};
  ExpandScreenImage(image.bytes, image.length, cells.data());
  return cells;
}

uint16_t At(const ScreenCells& cells, int column, int row) {
  // Column 1, row 1 is index 0; column 80, row 25 is 24 * 80 + 79 = 1999, the last cell.
  return cells[(row - 1) * 80 + column - 1];
}

std::string Text(const ScreenCells& cells, int column, int row, int length) {
  std::string text;
  for (int at = column; at < column + length; ++at)
    text += static_cast<char>(At(cells, at, row) & 0xFF);
  return text;
}

struct Picture {
  const char* file;
  const ScreenImage& image;
  // Whether row 25 carries the help label; without it the bottom border runs unbroken.
  bool helpLabel;
};

const Picture kPictures[] = {{"progress_screen.screen", ProgressScreen, true},
                             {"scan_frame.screen", ScanFrame, true},
                             {"key_help_screen.screen", KeyHelpScreen, false},
                             {"options_screen.screen", OptionsScreen, true},
                             {"options_help_screen.screen", OptionsHelpScreen, false}};

TEST(StoredPictures, ExpandBackToTheirSource) {
  for (const Picture& picture : kPictures) {
    ScreenCells source = Source(picture.file);
    // Expanding the stored bytes must give back the source's cells exactly.
    EXPECT_EQ(Expand(picture.image), source) << picture.file;
    // Every stored picture opens with both colours and ends each of its 25 rows.
    EXPECT_LE(picture.image.bytes[0], 0x0F) << picture.file;
    EXPECT_EQ(picture.image.bytes[picture.image.length - 1], 0x18) << picture.file;
    // Crunching the source again must give exactly as many bytes as are stored.
    EXPECT_EQ(CrunchScreen(source).size(), picture.image.length) << picture.file;
  }
}

TEST(StoredPictures, FollowTheFrameConvention) {
  for (const Picture& picture : kPictures) {
    ScreenCells cells = Expand(picture.image);
    SCOPED_TRACE(picture.file);
    EXPECT_EQ(At(cells, 1, 1), 0x1FC9);
    EXPECT_EQ(At(cells, 80, 1), 0x1FBB);
    // Only a picture with the help label whose file name starts with 'p' has a different
    // bottom-left corner; among these five that is progress_screen.screen alone.
    EXPECT_EQ(At(cells, 1, 25), picture.helpLabel && picture.file[0] == 'p' ? 0x1EC8 : 0x1FC8);
    EXPECT_EQ(At(cells, 80, 25), 0x1FBC);
    EXPECT_EQ(At(cells, 1, 2), 0x1FBA);
    EXPECT_EQ(At(cells, 80, 12), 0x1FBA);
    // The title is 17 cells from column 20; its bracket characters at columns 20 and 36 keep
    // attribute 0x1F and the 15 cells between take 0x1E.
    EXPECT_EQ(Text(cells, 20, 1, 17), "\xB5 TWINCULL      \xC6");
    EXPECT_EQ(At(cells, 20, 1) >> 8, 0x1F);
    for (int column = 21; column <= 35; ++column) EXPECT_EQ(At(cells, column, 1) >> 8, 0x1E);
    EXPECT_EQ(At(cells, 36, 1) >> 8, 0x1F);
    if (picture.helpLabel) {
      // The label runs from column 30 to 50; columns 32 to 49 are its words and the space after
      // them, not the brackets or the first space.
      EXPECT_EQ(Text(cells, 30, 25, 21), "\xB5 PRESS F1 FOR HELP \xC6");
      for (int column = 32; column <= 49; ++column) EXPECT_EQ(At(cells, column, 25) >> 8, 0x13);
    } else {
      // Without the label, row 25 from column 2 to 79 is 78 copies of one border character.
      EXPECT_EQ(Text(cells, 2, 25, 78), std::string(78, '\xCD'));
    }
  }
}

TEST(StoredPictures, OptionsScreenCells) {
  ScreenCells cells = Expand(OptionsScreen);
  // Where a label starts, and its text.
  const TestCase<Cell, std::string> labels[] = {
      {{3, 16}, "Options: ( ) Interactive"},
      {{36, 16}, "Delete Preferences: ( ) Delete First"},
      {{12, 17}, "( ) Non-Interactive"},
      {{56, 17}, "( ) Keep Oldest File"},
      {{12, 18}, "( ) Report Only"},
      {{56, 18}, "( ) Keep Newest File"},
      {{56, 19}, "( ) Keep Oldest Dir"},
      {{3, 20}, "Search Criteria: ( ) Check Size"},
      {{56, 20}, "( ) Keep Newest Dir"},
      {{20, 21}, "( ) File Date Same"},
      {{56, 21}, "( ) Rename Duplicate"},
      {{20, 22}, "( ) Compare Files"},
      {{56, 22}, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB"},
      {{20, 23}, "( ) Extension"},
      {{56, 23}, "\xBA START \xBA"},
      {{20, 24}, "( ) Ignore Version Numbers"},
      {{56, 24}, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"},
  };
  // Each label is checked for its text and for the attribute of every one of its cells: on row 23,
  // columns 58 to 63 hold START and the space after it and take 0x1A, and every other label cell
  // takes 0x1F.
  CheckTable(labels, [&cells](const Cell& at, const std::string& text) {
    auto [column, row] = at;
    int length = static_cast<int>(text.size());
    for (int each = column; each < column + length; ++each) {
      bool start = row == 23 && each >= 58 && each <= 63;
      EXPECT_EQ(At(cells, each, row) >> 8, start ? 0x1A : 0x1F) << each;
    }
    return Text(cells, column, row, length);
  });
  // The logo: only the three block characters, in light cyan, between columns 10 and 79.
  int blocks = 0;
  // Rows 3 to 14 inside the frame are the logo's area; every cell there that is not a space counts
  // as one of its blocks.
  for (int row = 3; row <= 14; ++row) {
    for (int column = 2; column <= 79; ++column) {
      auto character = static_cast<uint8_t>(At(cells, column, row) & 0xFF);
      if (character == ' ') continue;
      ++blocks;
      EXPECT_TRUE(character == 0xDB || character == 0xDC || character == 0xDF)
          << column << "," << row;
      EXPECT_TRUE(column >= 10 && column <= 79) << column << "," << row;
      EXPECT_EQ(At(cells, column, row) >> 8, 0x1B) << column << "," << row;
    }
  }
  // More than 200 blocks, so a blank or nearly blank logo area fails.
  EXPECT_GT(blocks, 200);
}

TEST(StoredPictures, OptionsHelpScreenCells) {
  ScreenCells cells = Expand(OptionsHelpScreen);
  EXPECT_EQ(Text(cells, 36, 3, 5), "HELP!");
  EXPECT_EQ(Text(cells, 7, 5, 69),
            "Interactive mode: Allows you to pick and choose which duplicate files");
  EXPECT_EQ(Text(cells, 39, 23, 28), "installed later than others.");
  // Terms in light green, the report and the example names in yellow; the colons are text.
  // A span's column, row and length; the attributes found in it.
  const TestCase<std::tuple<int, int, int>, std::set<int>> spans[] = {
      {{36, 3, 5}, {0x1E}},  {{7, 5, 16}, {0x1A}},   {{23, 5, 1}, {0x1F}},  {{49, 7, 12}, {0x1E}},
      {{7, 20, 30}, {0x1A}}, {{37, 20, 1}, {0x1F}},  {{53, 14, 8}, {0x1E}}, {{66, 14, 8}, {0x1E}},
      {{59, 15, 9}, {0x1A}}, {{64, 19, 12}, {0x1A}}, {{63, 19, 1}, {0x1F}},
  };
  // Collects every attribute in a span; for example, "Interactive mode" fills columns 7 to 22 of
  // row 5 and gives only 0x1A, while the colon at column 23 gives only 0x1F.
  CheckTable(spans, [&cells](int column, int row, int length) {
    std::set<int> attributes;
    for (int each = column; each < column + length; ++each) {
      attributes.insert(At(cells, each, row) >> 8);
    }
    return attributes;
  });
}

TEST(StoredPictures, SourceFaultsAreNamedWithTheirLine) {
  const TestCase<const char*, std::string> cases[] = {
      {"attribute F 1F\ntext\nshort\n", "line 3: a row must have 80 characters"},
      {"nonsense\n", "line 1: expected \"attribute LETTER HEX\""},
  };
  // A source read without a fault returns a marker text, so such a case fails against the expected
  // message instead of passing.
  CheckTable(cases, [](const char* source) {
    try {
      ReadScreenSource(source);
      return std::string("(no fault found)");
    } catch (const std::runtime_error& fault) {
      return std::string(fault.what());
    }
  });
}

}  // namespace
