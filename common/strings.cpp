/*
 * Text helpers for configuration and list lines. Only byte 20h counts as a space; control bytes
 * and DEL are dropped by CleanText and skipped by FirstWord and FirstWordIs. WordN builds on
 * CollapseSpaces and CleanText, and results that can grow are cut to 255 bytes by Short.
 */
#include "common/strings.h"

#include <string>

#include "platform/ascii.h"
#include "platform/dos_fs.h"

ShortString UpperCase(const ShortString& text) { return platform::AsciiUpperCase(text); }

ShortString IntToText(int32_t n) { return std::to_string(n); }

ShortString RemoveSpaces(const ShortString& text) {
  ShortString out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

int32_t TextToInt(const ShortString& text) {
  // Spaces are removed first, so "1 2" reads as 12.
  ShortString t = RemoveSpaces(text);
  if (t.empty()) return 0;
  int64_t value = 0;
  // Hex after "$": "$1F" gives 31, while "$" alone, a bad digit or a value past INT32_MAX gives 0.
  if (t[0] == '$') {
    if (t.size() == 1) return 0;
    for (size_t i = 1; i < t.size(); ++i) {
      char c = t[i];
      int digit = (c >= '0' && c <= '9') ? c - '0'
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                           : -1;
      if (digit < 0) return 0;
      value = value * 16 + digit;
      if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
  }
  size_t i = 0;
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) return 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    value = value * 10 + (t[i] - '0');
    // A magnitude of INT32_MAX + 1 is let through so that "-2147483648" parses; the positive form
    // is rejected below.
    if (value > int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int32_t>(value);
}

ShortString CenterText(const ShortString& text) {
  // Starts the text left of column 40 by half its length; 10 bytes get 35 spaces, and text of 80
  // bytes or more gets none.
  int k = 40 - static_cast<int>(text.size() / 2);
  return Short(k > 0 ? std::string(static_cast<size_t>(k), ' ') + text : text);
}

ShortString AddTrailingBackslash(const ShortString& path) {
  if (!path.empty() && dos::IsPathSeparator(path.back())) return path;
  bool unixStyle = path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
  return Short(path + (unixStyle ? '/' : '\\'));
}

ShortString FileNamePart(const ShortString& path) {
  // With no separator, npos + 1 wraps to 0 and the whole path is returned.
  return path.substr(path.find_last_of("\\/") + 1);
}

ShortString CollapseSpaces(const ShortString& text) {
  ShortString out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Keeps the first space of each run and drops the rest.
    if (text[i] != ' ' || i == 0 || text[i - 1] != ' ') out += text[i];
  }
  return out;
}

ShortString CleanText(const ShortString& text) {
  ShortString out;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) out += c;
  }
  size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = out.find_last_not_of(' ');
  // For example, "  a b " becomes "a b".
  return out.substr(first, last - first + 1);
}

ShortString FirstWord(const ShortString& text) {
  // CleanText, then up to the first space, in one pass.
  ShortString word;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      break;
    }
  }
  return word;
}

bool FirstWordIs(std::string_view text, std::string_view word, bool upper) {
  size_t matched = 0;
  for (char c : text.substr(0, kShortStringMax)) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    if (c == ' ') {
      if (matched > 0) break;
      continue;
    }
    // Only the text is upper-cased, so `word` must already be in upper case; a text longer than
    // `word` fails as soon as it passes it.
    if (matched == word.size() || (upper ? platform::AsciiUpper(c) : c) != word[matched]) return false;
    ++matched;
  }
  return matched == word.size();
}

ShortString WordN(const ShortString& text, uint8_t n) {
  if (n == 0) return {};
  if (n == 1) return FirstWord(text);
  // After this, words are separated by single spaces, which the loop counts.
  ShortString t = CleanText(CollapseSpaces(text));
  if (t.empty()) return {};
  size_t i = 0;
  unsigned counter = 1;
  for (;;) {
    // Counter n is reached at the space before word n. A quoted span is skipped as a whole, so its
    // spaces do not count. For `a "b c" d`, n = 3 stops at the space at index 7 and gives "d",
    // while n = 2 gives "b c".
    if (t[i] == ' ') ++counter;
    if (t[i] == '"') {
      size_t close = t.find('"', i + 1);
      // An unclosed quote before word n gives an empty word.
      if (close == std::string::npos) return {};
      i = close;
    }
    if (counter == n) break;
    if (i + 1 >= t.size()) return {};
    ++i;
  }
  size_t start = i + 1;
  if (start >= t.size()) return {};
  ShortString word;
  if (t[start] == '"') {
    size_t close = t.find('"', start + 1);
    // An unclosed quote takes the rest of the line.
    word = t.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
  } else {
    size_t end = t.find(' ', start + 1);
    word = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return CleanText(word);
}
