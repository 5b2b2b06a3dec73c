// Text helpers for configuration and list lines. "Space" is the byte 20h only.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/short_string.h"

ShortString UpperCase(const ShortString& text);
ShortString IntToText(int32_t n);
ShortString RemoveSpaces(const ShortString& text);
// Decimal with an optional sign, or "$" and hex digits; 0 for anything else.
int32_t TextToInt(const ShortString& text);
ShortString CenterText(const ShortString& text);
// Adds "/" to a path that uses "/" and no "\", else "\"; either one already there counts.
ShortString AddTrailingBackslash(const ShortString& path);
// The name part of a path: what follows its last "\" or "/".
ShortString FileNamePart(const ShortString& path);
ShortString CollapseSpaces(const ShortString& text);
// Drops control bytes (TAB included) and leading and trailing spaces.
ShortString CleanText(const ShortString& text);
ShortString FirstWord(const ShortString& text);
// Whether FirstWord of the text's first 255 bytes is `word`, taken in ASCII upper case when
// `upper`: asked of every line of a list, so nothing is made for the answer.
bool FirstWordIs(std::string_view text, std::string_view word, bool upper);
// Word n; from word 2 on a word may be written in double quotes.
ShortString WordN(const ShortString& text, uint8_t n);
