// Whether two neighbouring file-list lines are a duplicate pair.
#pragma once

#include <optional>
#include <string_view>

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"

// `identical`, when known, is whether the two files hold the same bytes (fetched ahead).
bool IsDupePair(const FileListLine& first, const FileListLine& second,
                std::optional<bool> identical = std::nullopt);
// The name test of IsDupePair on two upper-case names: equal (their stems without CheckExt), or
// under NoNums equal but for version numbers.
bool NamesPair(std::string_view first, std::string_view second);
// The same under the rules given, for work that does not read the settings.
bool NamesPair(std::string_view first, std::string_view second, bool checkExt, bool noNums);
bool NamesMatchIgnoringVersion(const ShortString& first, const ShortString& second);
// The two listed files hold the same bytes.
bool FilesIdentical(const FileListLine& first, const FileListLine& second);
