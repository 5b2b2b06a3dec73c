#pragma once

// Stamped on the banner and on every full-screen picture.
inline constexpr const char* VersionText = "V2.8";
