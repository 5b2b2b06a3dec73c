#include "twincull/filelist/area_codes.h"

#include "twincull/filelist/area_codes.h"

namespace {
constexpr int kFirstCode = 65;
// The first character runs from 'A' up to FFh, stepping over 7Fh, which the list cannot carry.
constexpr int kDelete = 0x7F;
constexpr int kLastFirstCharacter = 0xFF;

int FirstCharacterOf(int group) {
  int character = kFirstCode + group;
  return character >= kDelete ? character + 1 : character;
}
}  // namespace

const int kMaxAreas = (kLastFirstCharacter - kFirstCode) * 26;

ShortString AreaCodeOf(int index) {
  ShortString code(2, ' ');
  code[0] = static_cast<char>(FirstCharacterOf(index / 26));
  code[1] = static_cast<char>(kFirstCode + index % 26);
  return code;
}

int AreaIndexOf(const ShortString& text) {
  if (text.size() < 2) return 0;
  int first = static_cast<unsigned char>(text[0]);
  int group = (first > kDelete ? first - 1 : first) - kFirstCode;
  return group * 26 + (static_cast<unsigned char>(text[1]) - kFirstCode);
}
