#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Length of the well-formed UTF-8 sequence that starts text[at] (1 to 4), or 0 when the
/// bytes there are not one (a stray continuation byte, a cut or overlong sequence, a
/// surrogate or a code point beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view text, size_t at);

/// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

/// The text with every byte that is not part of well-formed UTF-8 written as \xNN, so that
/// a message quoting a bad file or argument stays readable text.
std::string EscapeInvalidUtf8(std::string_view text);

/// The same, and control characters (a NUL, a line feed, ...) written as \xNN too: for
/// one-line messages that quote what a person typed.
std::string EscapeForMessage(std::string_view text);

}  // namespace eng
