#include "cli/escaped_text.h"

#include <cstddef>

namespace newton3::cli {
namespace {

constexpr bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence that starts at text[at] and is
// not a control character, or 0.
std::size_t PrintableSequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) -> unsigned char {
    if (at + k >= text.size()) return 0;  // no byte continues a sequence past the end
    return static_cast<unsigned char>(text[at + k]);
  };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  // The second byte's range depends on the lead (no overlong form, no
  // surrogate, nothing past U+10FFFF); the later ones are all 80-BF.
  unsigned char low = 0x80, high = 0xBF;
  std::size_t length;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // U+0080-U+009F are the C1 controls
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!InRange(byte(1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (!InRange(byte(k), 0x80, 0xBF)) return 0;
  return length;
}

void AppendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  constexpr char Digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += Digits[byte >> 4];
  out += Digits[byte & 0xF];
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PrintableSequenceLength(text, at);
    if (length == 0) {
      AppendEscape(out, static_cast<unsigned char>(text[at]));
      ++at;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

}  // namespace newton3::cli
