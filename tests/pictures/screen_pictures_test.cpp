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

TEST(StoredPictures, ProgressScreenCells) {
  ScreenCells cells = Expand(ProgressScreen);
  EXPECT_EQ(Text(cells, 10, 3, 18), "Total Directories:");
  EXPECT_EQ(Text(cells, 41, 3, 19), "Duplicates Deleted:");
  EXPECT_EQ(Text(cells, 71, 3, 6), "(%   )");
  EXPECT_EQ(Text(cells, 41, 4, 12), "Space Saved:");
  EXPECT_EQ(Text(cells, 30, 21, 20), "Percentage Completed");
  EXPECT_EQ(Text(cells, 2, 22, 78), std::string(37, '\xB1') + "50%" + std::string(38, '\xB1'));
  EXPECT_EQ(At(cells, 2, 22) >> 8, 0x1E);
  EXPECT_EQ(Text(cells, 22, 24, 40), "Press <ESC> to Abort, or <SPACE> to hold");
  EXPECT_EQ(At(cells, 28, 24) >> 8, 0x1A);
  EXPECT_EQ(At(cells, 53, 24) >> 8, 0x1A);
  EXPECT_EQ(At(cells, 54, 24) >> 8, 0x1E);
  EXPECT_EQ(At(cells, 80, 24), 0x0FBA);
}

TEST(StoredPictures, ScanFrameAndKeyHelpCells) {
  ScreenCells frame = Expand(ScanFrame);
  EXPECT_EQ(Text(frame, 1, 11, 2), "\xC7\xC4");
  EXPECT_EQ(Text(frame, 31, 21, 17), "Percent Completed");
  EXPECT_EQ(Text(frame, 38, 22, 3), "%50");
  EXPECT_EQ(Text(frame, 1, 24, 8), "\xBA  \x18\x19, T");
  EXPECT_EQ(At(frame, 4, 24) >> 8, 0x1A);
  EXPECT_EQ(At(frame, 6, 24) >> 8, 0x1E);
  ScreenCells help = Expand(KeyHelpScreen);
  EXPECT_EQ(Text(help, 9, 14, 6), "ENTER ");
  EXPECT_EQ(At(help, 14, 14) >> 8, 0x1A);
  EXPECT_EQ(At(help, 15, 14) >> 8, 0x1F);
  EXPECT_EQ(Text(help, 54, 10, 12), "TWINCULL.CFG");
  EXPECT_EQ(At(help, 54, 10) >> 8, 0x1A);
  EXPECT_EQ(Text(help, 27, 24, 28), "Press <ENTER> to continue...");
  EXPECT_EQ(At(help, 33, 24) >> 8, 0x1A);
}

TEST(StoredPictures, SourceFaultsAreNamed) {
  EXPECT_THROW(ReadScreenSource("attribute F 1F\ntext\nshort\n"), std::runtime_error);
  EXPECT_THROW(ReadScreenSource("nonsense\n"), std::runtime_error);
}

}  // namespace
