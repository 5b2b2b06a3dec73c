// DOS error numbers: the only error vocabulary above the platform layer.
#pragma once

namespace dos {

inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kNoMoreFiles = 18;
// Another process has the file locked.
inline constexpr int kSharingViolation = 32;
inline constexpr int kReadError = 100;
inline constexpr int kWriteError = 101;

// The host's own words for the failure behind the last DOS error set by this layer.
const char* LastHostErrorText();

}  // namespace dos
