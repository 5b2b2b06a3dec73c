#include "platform/found_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/block_compare.h"
#include "tests/support/table.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kBlock = dos::kCompareBlock;
constexpr size_t kNone = SIZE_MAX;

// `size` bytes of a pattern that does not repeat at the block size.
std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// Hands its bytes over as a pipe does, in small pieces; its read `failAt` (counted from 1) fails
// with `error`. Every read is noted in `log` as `mark`.
struct PieceReader {
  std::string bytes;
  char mark;
  std::string* log;
  int failAt = 0;
  int error = 0;
  size_t at = 0;
  int reads = 0;

  int operator()(char* into, size_t count, size_t& got) {
    *log += mark;
    if (++reads == failAt) return error;
    got = std::min({count, bytes.size() - at, size_t{1000}});
    bytes.copy(into, got, at);
    at += got;
    return 0;
  }
};

// Two files compared as their bytes come through a pipe, in pieces, and as files found on disk.
TEST(SameBytes, PartAtAnyByteOfAnyBlockWhetherReadInPiecesOrFromFiles) {
  TempDir dir;
  static char first[kBlock], second[kBlock];
  // The sizes and the byte changed; whether the bytes are the same, read in pieces and from files.
  using Case = TestCase<std::tuple<size_t, size_t, size_t>, std::pair<bool, std::optional<bool>>>;
  const Case cases[] = {
      {{0, 0, kNone}, {true, true}},
      {{1, 1, 0}, {false, false}},
      {{2 * kBlock, 2 * kBlock, kNone}, {true, true}},
      {{2 * kBlock, 2 * kBlock, 2 * kBlock - 1}, {false, false}},
      {{2 * kBlock, 2 * kBlock, kBlock}, {false, false}},
      {{kBlock + 1, kBlock + 1, kBlock}, {false, false}},
      {{kBlock, kBlock + 1, kNone}, {false, false}},
      {{kBlock + 1, kBlock, kNone}, {false, false}},
  };
  CheckTable(cases, [&](size_t firstSize, size_t secondSize, size_t flipAt) {
    std::string a = Bytes(firstSize), b = Bytes(secondSize);
    if (flipAt != kNone) b[flipAt] = static_cast<char>(~b[flipAt]);
    std::string log;
    bool piecesSame =
        dos::CompareBlocks(PieceReader{a, 'a', &log}, PieceReader{b, 'b', &log}, first, second)
            .same;
    dir.Write("A.DAT", a);
    dir.Write("B.DAT", b);
    dos::SpelledFile fileA, fileB;
    uint64_t size = 0;
    EXPECT_TRUE(dos::FindRegularFile("A.DAT", fileA, size) &&
                dos::FindRegularFile("B.DAT", fileB, size));
    return std::make_pair(piecesSame, fileA.SameBytes(fileB));
  });
}

// A failed read ends the compare at once: its error and whose it was reach the caller.
TEST(CompareBlocks, AFailedReadReachesTheCallerAndNothingIsReadAfterIt) {
  static char first[kBlock], second[kBlock];
  const std::string bytes = Bytes(2 * kBlock + 5);
  // Whose read fails, and which (a block takes 66 reads): the first of all, the first of a later
  // block, the one that finds the end.
  const TestCase<std::tuple<bool, int, int>, std::tuple<int, bool, bool>> cases[] = {
      {{false, 1, 5}, {5, false, true}},
      {{true, 1, 100}, {100, true, true}},
      {{true, 67, 5}, {5, true, true}},
      {{false, 134, 100}, {100, false, true}},
  };
  CheckTable(cases, [&](bool secondFails, int failAt, int error) {
    std::string log;
    PieceReader a{bytes, 'a', &log}, b{bytes, 'b', &log};
    (secondFails ? b : a).failAt = failAt;
    (secondFails ? b : a).error = error;
    dos::BlocksCompared compared = dos::CompareBlocks(a, b, first, second);
    bool lastRead =
        log.back() == (secondFails ? 'b' : 'a') && (secondFails ? b : a).reads == failAt;
    return std::make_tuple(compared.error, compared.secondFailed, lastRead);
  });
}

// A file found on the program's thread is read whole on a worker only when it ends before the
// room does, and only while it is still a regular file.
TEST(FoundFile, IsReadWholeOnlyWhenItEndsBeforeTheRoomDoes) {
  TempDir dir;
  static char room[3 * kBlock];
  const TestCase<std::tuple<size_t, size_t>, std::optional<size_t>> cases[] = {
      {{0, 1}, 0},
      {{5, 6}, 5},
      {{5, 5}, std::nullopt},
      {{2 * kBlock + 1, 2 * kBlock + 2}, 2 * kBlock + 1},
      {{2 * kBlock + 1, 2 * kBlock + 1}, std::nullopt},
  };
  CheckTable(cases, [&](size_t size, size_t roomSize) -> std::optional<size_t> {
    dir.Write("LIST.BBS", Bytes(size));
    dos::SpelledFile file;
    uint64_t found = 0;
    EXPECT_TRUE(dos::FindRegularFile("LIST.BBS", file, found));
    EXPECT_EQ(found, size);
    size_t got = 0;
    if (!file.ReadWhole(room, roomSize, got)) return std::nullopt;
    EXPECT_EQ(std::string(room, got), Bytes(size));
    return got;
  });
  // A pipe put in its place since cannot hold the worker; nor is one found.
  dir.Write("LIST.BBS", "FOO.ZIP\r\n");
  dos::SpelledFile file, pipe;
  uint64_t size = 0;
  ASSERT_TRUE(dos::FindRegularFile("LIST.BBS", file, size));
  std::filesystem::remove(dir.path() / "LIST.BBS");
  ASSERT_EQ(mkfifo((dir.path() / "LIST.BBS").c_str(), 0644), 0);
  size_t got = 0;
  EXPECT_FALSE(file.ReadWhole(room, sizeof room, got));
  EXPECT_FALSE(dos::FindRegularFile("LIST.BBS", pipe, size));
  EXPECT_FALSE(pipe.ReadWhole(room, sizeof room, got));
}

}  // namespace
