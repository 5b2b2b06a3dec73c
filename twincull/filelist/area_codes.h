#pragma once

// How many areas the two-character codes can tell apart.
extern const int kMaxAreas;
