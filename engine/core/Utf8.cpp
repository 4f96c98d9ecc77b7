/*
 * Walks text one UTF-8 sequence at a time to validate or escape it. Utf8SequenceLength holds all
 * the encoding rules; the other functions advance by the length it returns and take 0 as
 * malformed. No state is kept between calls.
 */
#include "engine/core/Utf8.h"

#include <cstdio>

namespace eng {

size_t Utf8SequenceLength(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return 1;
  size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) lo = 0xA0;  // no overlong forms
    if (first == 0xED) hi = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) lo = 0x90;
    if (first == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which index up to at + length - 1 unchecked.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

namespace {
std::string Escape(std::string_view text, bool controls) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceLength(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == 0 || (controls && (c < 0x20 || c == 0x7f))) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(text[i]));
      out += buffer;
      // Advances one byte only, so valid text right after a cut sequence survives: E2 82 41
      // becomes \xe2\x82A.
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}
}  // namespace

std::string EscapeInvalidUtf8(std::string_view text) { return Escape(text, false); }
std::string EscapeForMessage(std::string_view text) { return Escape(text, true); }

}  // namespace eng
