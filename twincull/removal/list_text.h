// A list's text as bytes, and lines added at its end.
#pragma once

#include <string>
#include <vector>

#include "twincull/removal/list_rewrite.h"

// Every line with the bytes that ended it, then the tail: a list as read gives its file back.
std::string ListBytes(const DescriptionList& list);
// Adds the lines after the list's last line, before its end-of-text mark, ended as its own
// lines are (a lone LF as its first line end makes it a Linux list); a last line without an
// end gets one first.
void AppendLines(DescriptionList& list, const std::vector<std::string>& lines);
