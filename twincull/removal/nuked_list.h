// The record of removed entries kept in the holding area.
#pragma once

#include "common/short_string.h"

// Appends the line to the holding area's NUKED list; nothing without a holding area.
void AddToNukedList(const ShortString& line);
