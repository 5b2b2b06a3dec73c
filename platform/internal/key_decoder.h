// Terminal input bytes turned into DOS key codes and mouse states.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "platform/keyboard.h"

namespace platform {

// A key string of the terminal's terminfo entry and the scan code it stands for.
struct KeyString {
  std::string bytes;
  uint8_t scanCode = 0;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(std::vector<KeyString> terminalKeys = {});

  void Feed(std::string_view bytes);
  // The bytes so far may begin a longer sequence; Expire() after a short delay settles them.
  bool Incomplete() const { return !pending_.empty(); }
  // No more bytes came: a lone ESC is the ESC key, a cut sequence is plain characters.
  void Expire();

  bool KeyWaiting() const { return !keys_.empty(); }
  // Pre: KeyWaiting().
  uint8_t ReadKeyByte();
  const MouseState& Mouse() const { return mouse_; }
  // The mouse at the next press not read yet (marked a press), else as now: no click is lost,
  // however fast.
  MouseState ReadMouse();
  // True once after every mouse report.
  bool TakeMouseReport();

 private:
  enum class Match { kDone, kIncomplete };
  void Decode();
  Match DecodeEscape();
  Match DecodeCsi();
  Match DecodeSgrMouse();
  Match DecodeX10Mouse();
  void Extended(uint8_t scanCode);
  void Consume(size_t count) { pending_.erase(0, count); }
  void MouseReport(int code, int column, int row, bool release);

  std::vector<KeyString> terminalKeys_;
  std::string pending_;
  std::deque<uint8_t> keys_;
  MouseState mouse_;
  std::deque<MouseState> unreadPresses_;
  bool mouseReported_ = false;
};

}  // namespace platform
