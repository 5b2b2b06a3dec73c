#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/screen.h"
#include "pictures/screen_images.h"
#include "pictures/screen_source.h"

namespace {

ScreenCells Source(const std::string& file) {
  std::ifstream in(std::string(SOURCE_DIR) + "/pictures/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReadScreenSource(text.str());
}

ScreenCells Expand(const ScreenImage& image) {
  ScreenCells cells{};
  ExpandScreenImage(image.bytes, image.length, cells.data());
  return cells;
}

uint16_t At(const ScreenCells& cells, int column, int row) {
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
  bool helpLabel;
};

const Picture kPictures[] = {{"progress_screen.screen", ProgressScreen, true},
                             {"scan_frame.screen", ScanFrame, true},
                             {"key_help_screen.screen", KeyHelpScreen, false}};

TEST(StoredPictures, ExpandBackToTheirSource) {
  for (const Picture& picture : kPictures) {
    ScreenCells source = Source(picture.file);
    EXPECT_EQ(Expand(picture.image), source) << picture.file;
    // Every stored picture opens with both colours and ends each of its 25 rows.
    EXPECT_LE(picture.image.bytes[0], 0x0F) << picture.file;
    EXPECT_EQ(picture.image.bytes[picture.image.length - 1], 0x18) << picture.file;
    EXPECT_EQ(CrunchScreen(source).size(), picture.image.length) << picture.file;
  }
}

TEST(StoredPictures, FollowTheFrameConvention) {
  for (const Picture& picture : kPictures) {
    ScreenCells cells = Expand(picture.image);
    SCOPED_TRACE(picture.file);
    EXPECT_EQ(At(cells, 1, 1), 0x1FC9);
    EXPECT_EQ(At(cells, 80, 1), 0x1FBB);
    EXPECT_EQ(At(cells, 1, 25), picture.helpLabel && picture.file[0] == 'p' ? 0x1EC8 : 0x1FC8);
    EXPECT_EQ(At(cells, 80, 25), 0x1FBC);
    EXPECT_EQ(At(cells, 1, 2), 0x1FBA);
    EXPECT_EQ(At(cells, 80, 12), 0x1FBA);
    EXPECT_EQ(Text(cells, 20, 1, 17), "\xB5 TWINCULL      \xC6");
    EXPECT_EQ(At(cells, 20, 1) >> 8, 0x1F);
    for (int column = 21; column <= 35; ++column) EXPECT_EQ(At(cells, column, 1) >> 8, 0x1E);
    EXPECT_EQ(At(cells, 36, 1) >> 8, 0x1F);
    if (picture.helpLabel) {
      EXPECT_EQ(Text(cells, 30, 25, 21), "\xB5 PRESS F1 FOR HELP \xC6");
      for (int column = 32; column <= 49; ++column) EXPECT_EQ(At(cells, column, 25) >> 8, 0x13);
    } else {
      EXPECT_EQ(Text(cells, 2, 25, 78), std::string(78, '\xCD'));
    }
  }
}

TEST(StoredPictures, SourceFaultsAreNamedWithTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"attribute F 1F\ntext\nshort\n", "line 3: a row must have 80 characters"},
      {"nonsense\n", "line 1: expected \"attribute LETTER HEX\""},
  };
  for (const auto& [source, message] : cases) {
    try {
      ReadScreenSource(source);
      ADD_FAILURE() << "no fault found in " << source;
    } catch (const std::runtime_error& fault) {
      EXPECT_EQ(std::string(fault.what()), message);
    }
  }
}

}  // namespace
