#include "platform/internal/key_decoder.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {
namespace {

constexpr char kEsc = '\x1b';

// The final byte of a CSI or SS3 sequence without a number: cursor keys, F1-F4, Shift-TAB.
uint8_t LetterKey(char final) {
  switch (final) {
    case 'A':
      return scan::kUp;
    case 'B':
      return scan::kDown;
    case 'C':
      return scan::kRight;
    case 'D':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    case 'Z':
      return scan::kShiftTab;
    case 'P':
      return scan::kF1;
    case 'Q':
      return scan::kF1 + 1;
    case 'R':
      return scan::kF1 + 2;
    case 'S':
      return scan::kF1 + 3;
    default:
      return 0;
  }
}

// The number of a "CSI n ~" key.
uint8_t TildeKey(int number) {
  if (number >= 11 && number <= 15) return static_cast<uint8_t>(scan::kF1 + number - 11);
  if (number >= 17 && number <= 21) return static_cast<uint8_t>(scan::kF1 + 5 + number - 17);
  switch (number) {
    case 1:
    case 7:
      return scan::kHome;
    case 2:
      return scan::kInsert;
    case 3:
      return scan::kDelete;
    case 4:
    case 8:
      return scan::kEnd;
    case 5:
      return scan::kPageUp;
    case 6:
      return scan::kPageDown;
    case 23:
      return scan::kF11;
    case 24:
      return scan::kF12;
    default:
      return 0;
  }
}

// Numbers separated by ';' in a parameter string; a missing one is 0.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    }
  }
  return numbers;
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<KeyString> terminalKeys)
    : terminalKeys_(std::move(terminalKeys)) {
  std::erase_if(terminalKeys_, [](const KeyString& key) { return key.bytes.size() < 2; });
}

void KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  Decode();
}

void KeyDecoder::Expire() {
  while (!pending_.empty()) {
    keys_.push_back(static_cast<uint8_t>(pending_[0]));
    Consume(1);
    Decode();
  }
}

uint8_t KeyDecoder::ReadKeyByte() {
  uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

MouseState KeyDecoder::ReadMouse() {
  if (unreadPresses_.empty()) return mouse_;
  MouseState press = unreadPresses_.front();
  unreadPresses_.pop_front();
  return press;
}

bool KeyDecoder::TakeMouseReport() {
  return std::exchange(mouseReported_, false);
}

void KeyDecoder::Extended(uint8_t scanCode) {
  if (scanCode == 0) return;
  keys_.push_back(0);
  keys_.push_back(scanCode);
}

void KeyDecoder::Decode() {
  while (!pending_.empty()) {
    if (pending_[0] != kEsc) {
      // The backspace key of most terminals sends DEL; the PC sends 08h.
      uint8_t byte = static_cast<uint8_t>(pending_[0]);
      keys_.push_back(byte == 0x7F ? 0x08 : byte);
      Consume(1);
    } else if (DecodeEscape() == Match::kIncomplete) {
      return;
    }
  }
}

// Pre: pending_ starts with ESC.
KeyDecoder::Match KeyDecoder::DecodeEscape() {
  bool prefixOfKey = false;
  for (const KeyString& key : terminalKeys_) {
    if (pending_.starts_with(key.bytes)) {
      Consume(key.bytes.size());
      Extended(key.scanCode);
      return Match::kDone;
    }
    if (key.bytes.starts_with(pending_)) prefixOfKey = true;
  }
  if (pending_.size() < 2) return Match::kIncomplete;
  switch (pending_[1]) {
    case '[':
      return DecodeCsi();
    case 'O':
      if (pending_.size() < 3) return Match::kIncomplete;
      Extended(LetterKey(pending_[2]));
      Consume(3);
      return Match::kDone;
    default:
      if (prefixOfKey) return Match::kIncomplete;
      // ESC before another key (Alt on many terminals): the ESC key, then that key.
      keys_.push_back(0x1B);
      Consume(1);
      return Match::kDone;
  }
}

// Pre: pending_ starts with "\x1b[".
KeyDecoder::Match KeyDecoder::DecodeCsi() {
  if (pending_.size() < 3) return Match::kIncomplete;
  if (pending_[2] == '<') return DecodeSgrMouse();
  if (pending_[2] == 'M') return DecodeX10Mouse();
  if (pending_[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
    if (pending_.size() < 4) return Match::kIncomplete;
    char letter = pending_[3];
    if (letter >= 'A' && letter <= 'E') Extended(static_cast<uint8_t>(scan::kF1 + letter - 'A'));
    Consume(4);
    return Match::kDone;
  }
  size_t end = 2;
  while (end < pending_.size() && static_cast<unsigned char>(pending_[end]) >= 0x20 &&
         static_cast<unsigned char>(pending_[end]) <= 0x3F) {
    ++end;
  }
  if (end == pending_.size()) return Match::kIncomplete;
  char final = pending_[end];
  std::vector<int> numbers = Numbers(std::string_view(pending_).substr(2, end - 2));
  // A modifier ("1;5A") does not change which key it is.
  Extended(final == '~' ? TildeKey(numbers[0]) : LetterKey(final));
  Consume(end + 1);
  return Match::kDone;
}

// Pre: pending_ starts with "\x1b[<". Form: ESC [ < code ; column ; row M (press) or m (release).
KeyDecoder::Match KeyDecoder::DecodeSgrMouse() {
  size_t end = 3;
  while (end < pending_.size() &&
         (std::isdigit(static_cast<unsigned char>(pending_[end])) || pending_[end] == ';')) {
    ++end;
  }
  if (end == pending_.size()) return Match::kIncomplete;
  char final = pending_[end];
  std::vector<int> numbers = Numbers(std::string_view(pending_).substr(3, end - 3));
  if ((final == 'M' || final == 'm') && numbers.size() == 3) {
    MouseReport(numbers[0], numbers[1], numbers[2], final == 'm');
  }
  Consume(end + 1);
  return Match::kDone;
}

// Pre: pending_ starts with "\x1b[M". Form: ESC [ M, then code, column and row each plus 32.
KeyDecoder::Match KeyDecoder::DecodeX10Mouse() {
  if (pending_.size() < 6) return Match::kIncomplete;
  auto value = [this](size_t at) { return static_cast<unsigned char>(pending_[at]) - 32; };
  MouseReport(value(3), value(4), value(5), false);
  Consume(6);
  return Match::kDone;
}

void KeyDecoder::MouseReport(int code, int column, int row, bool release) {
  mouse_.column = static_cast<uint8_t>(std::clamp(column, 1, 80));
  mouse_.row = static_cast<uint8_t>(std::clamp(row, 1, 25));
  mouse_.reported = true;
  mouseReported_ = true;
  // Wheel turns move nothing but the pointer.
  if (code & 64) return;
  int button = code & 3;
  // xterm numbers left, middle, right; the PC's bits are left 1, right 2, middle 4.
  constexpr uint8_t kBits[] = {1, 4, 2, 0};
  if (button == 3) {
    mouse_.buttons = 0;  // X10 release: no button is down
  } else if (release) {
    mouse_.buttons = static_cast<uint8_t>(mouse_.buttons & ~kBits[button]);
  } else {
    mouse_.buttons = static_cast<uint8_t>(mouse_.buttons | kBits[button]);
    // A press, not a move with the button held (32); a few are plenty to keep.
    constexpr size_t kPressesKept = 8;
    if (!(code & 32) && unreadPresses_.size() < kPressesKept) {
      MouseState press = mouse_;
      press.press = true;
      unreadPresses_.push_back(press);
    }
  }
}

}  // namespace platform
