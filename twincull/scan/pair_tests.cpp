#include "twincull/scan/pair_tests.h"

#include <algorithm>
#include <string_view>

#include "common/fatal.h"
#include "platform/block_compare.h"
#include "platform/dos_fs.h"
#include "twincull/run/run_options.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The name up to and including its first dot; a name without a dot is its own stem.
std::string_view Stem(std::string_view name) {
  size_t dot = name.find('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot + 1);
}

// A version letter after a number counts as a digit: PKZ204G reads as PKZ2041.
void ReplaceVersionLetter(ShortString& text, size_t dot) {
  if (dot >= 2 && IsDigit(text[dot - 2]) && !IsDigit(text[dot - 1])) text[dot - 1] = '1';
}

ShortString WithoutDigits(const ShortString& text) {
  ShortString out;
  for (char c : text) {
    if (!IsDigit(c)) out += c;
  }
  return out;
}

// Opens the listed file in its directory; false when it has gone since it was looked at.
bool OpenListed(const FileListLine& listed, dos::File& file) {
  int error = listed.Directory().OpenFound(listed.NameOnDisk(), file);
  if (error == dos::kFileNotFound || error == dos::kPathNotFound) return false;
  CheckIo(error, "open", listed.Path());
  return true;
}

}  // namespace

bool NamesMatchIgnoringVersion(const ShortString& first, const ShortString& second) {
  if (first.empty() || second.empty()) return false;
  ShortString a = first + ".";
  ShortString b = second + ".";
  size_t dotA = a.find('.');
  size_t dotB = b.find('.');
  // Consecutive parts (DISK1, DISK2) are different files, not versions of one.
  if (dotB > 0) {
    ShortString b2 = b;
    b2[dotB - 1] = static_cast<char>(b2[dotB - 1] - 1);
    if (a == b2) return false;
  }
  ReplaceVersionLetter(a, dotA);
  ReplaceVersionLetter(b, dotB);
  return WithoutDigits(a) == WithoutDigits(b);
}

bool FilesIdentical(const FileListLine& first, const FileListLine& second) {
  // A device is not read, as no text file is read from one.
  const FileFacts& a = first.Facts();
  const FileFacts& b = second.Facts();
  if (!a.exists || !b.exists || a.device || b.device) return false;
  dos::File fileA, fileB;
  if (!OpenListed(first, fileA) || !OpenListed(second, fileB)) return false;
  static char blockA[dos::kCompareBlock], blockB[dos::kCompareBlock];
  auto reader = [](dos::File& file) {
    return [&file](char* into, size_t count, size_t& got) { return file.Read(into, count, got); };
  };
  dos::BlocksCompared compared = dos::CompareBlocks(reader(fileA), reader(fileB), blockA, blockB);
  CheckIo(compared.error, "read", (compared.secondFailed ? second : first).Path());
  CheckIo(fileA.Close(), "close", first.Path());
  CheckIo(fileB.Close(), "close", second.Path());
  return compared.same;
}

bool NamesPair(std::string_view first, std::string_view second) {
  return NamesPair(first, second, RunOptions.CheckExt, RunOptions.NoNums);
}

bool NamesPair(std::string_view first, std::string_view second, bool checkExt, bool noNums) {
  if (!checkExt) {
    first = Stem(first);
    second = Stem(second);
  }
  return noNums ? NamesMatchIgnoringVersion(ShortString(first), ShortString(second))
                : first == second;
}

bool IsDupePair(const FileListLine& first, const FileListLine& second,
                std::optional<bool> identical) {
  if (first.code == second.code || !NamesPair(first.name, second.name)) return false;
  const FileFacts& a = first.Facts();
  const FileFacts& b = second.Facts();
  // One file reached through two areas is no duplicate: removing it would remove the only copy.
  if (a.id && a.id == b.id) return false;
  if (RunOptions.CheckSize && a.size != b.size) return false;
  // The date word tells two dates apart as their texts do.
  if (RunOptions.SameDate && a.date != b.date) return false;
  if (RunOptions.CompareFiles && !(identical ? *identical : FilesIdentical(first, second))) {
    return false;
  }
  return true;
}
