/*
 * Tells from the locale variables whether text may go out as UTF-8, by upper-casing the deciding
 * one and searching it.
 */
#include "platform/internal/locale_charset.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace platform {

bool LocaleNamesUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  // With none set or all empty, the search finds nothing and the answer is false.
  const char* name = "";
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value && *value) {
      name = value;
      break;
    }
  }
  std::string upper(name);
  // Upper-casing lets "en_US.utf8" match as "EN_US.UTF8".
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find("UTF-8") != std::string::npos || upper.find("UTF8") != std::string::npos;
}

bool LocaleTakesUtf8() {
  return LocaleNamesUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace platform
