#include "platform/cp437.h"

namespace platform {
namespace {
// UTF-8 glyph of every code page 437 byte, control codes shown as the PC shows them.
constexpr const char* kGlyphs[256] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•",
    "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨",
    "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'",
    "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç",
    "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù",
    "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",
    "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖",
    "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟",
    "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ",
    "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈",
    "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

char AsciiStandIn(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
  // NUL and the no-break space show as blanks.
  if (byte == 0x00 || byte == 0xFF) return ' ';
  // The range tests run in order, so a byte that an earlier test names keeps that answer: 0xC4
  // lies inside 0xB4-0xDA yet comes out '-', not '+'.
  if (byte == 0xB3 || byte == 0xBA) return '|';
  if (byte == 0xC4 || byte == 0xCD) return '-';
  if (byte >= 0xB4 && byte <= 0xDA) return '+';
  if ((byte >= 0xB0 && byte <= 0xB2) || (byte >= 0xDB && byte <= 0xDF)) return '#';
  return '?';
}
}  // namespace

const char* Cp437Glyph(unsigned char byte) { return kGlyphs[byte]; }

void AppendCp437AsUtf8(std::string_view text, std::string& out) {
  for (char c : text) {
    // Printable ASCII is its own glyph.
    if (c >= 0x20 && c < 0x7F) {
      out += c;
    } else {
      out += kGlyphs[static_cast<unsigned char>(c)];
    }
  }
}

void AppendCp437AsAscii(std::string_view text, std::string& out) {
  for (char c : text) out += AsciiStandIn(static_cast<unsigned char>(c));
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // The reserved size is only a lower bound, since a byte beyond ASCII grows to a glyph of two or
  // three bytes.
  out.reserve(text.size());
  AppendCp437AsUtf8(text, out);
  return out;
}

std::string Cp437ToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendCp437AsAscii(text, out);
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      out += lead < 0x20 ? ' ' : static_cast<char>(lead);
      ++at;
      continue;
    }
    // The lead byte gives the sequence length, and a stray continuation byte counts as one; substr
    // stops at the text's end, so a cut-off sequence is shorter than length and at still moves
    // past it.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::string_view glyph = text.substr(at, length);
    char byte = '?';
    // Only bytes 0x80 and up are searched, so a glyph the table gives to a control byte comes back
    // as '?'; the last match found is kept.
    for (int code = 0x80; code <= 0xFF; ++code) {
      if (glyph == kGlyphs[code]) byte = static_cast<char>(code);
    }
    out += byte;
    at += glyph.size();
  }
  return out;
}

}  // namespace platform
