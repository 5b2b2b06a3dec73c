// Inside the platform layer only: whether the user's locale takes UTF-8 text.
#pragma once

namespace platform {

// The locale's character set as the standard variables name it: the first of LC_ALL, LC_CTYPE
// and LANG that is set and not empty decides; true when it names UTF-8 ("UTF-8" or "utf8" in
// any case). None set is the C locale, which takes ASCII.
bool LocaleNamesUtf8(const char* lcAll, const char* lcCtype, const char* lang);
// The same for this process's environment.
bool LocaleTakesUtf8();

}  // namespace platform
