/*
 * Checks which byte strings count as valid UTF-8, how bad bytes are escaped, and that log
 * callbacks receive the escaped text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

TEST(Utf8, OnlyWellFormedSequencesPassAndTheRestIsEscapedByteByByte) {
  struct Case {
    const char* label;
    std::string text;
    bool valid;
    std::string escaped;
  };
  // Bytes are escaped one at a time: E7 opens a three-byte sequence, but only AC follows it, so
  // both come out as separate escapes.
  const Case cases[] = {
      {"plain text", "Wave 2", true, "Wave 2"},
      {"two, three and four bytes", "é第\xF0\x9F\x8E\xB5", true, "é第\xF0\x9F\x8E\xB5"},
      {"a stray byte", "a\xFFz", false, "a\\xffz"},
      {"a continuation byte alone", "\x80", false, "\\x80"},
      {"a cut sequence at the end", "ok\xE7\xAC", false, "ok\\xe7\\xac"},
      {"an overlong slash", "\xC0\xAF", false, "\\xc0\\xaf"},
      {"an overlong three-byte form", "\xE0\x80\xAF", false, "\\xe0\\x80\\xaf"},
      {"a surrogate", "\xED\xA0\x80", false, "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},
      {"a NUL byte is text", std::string("a\0b", 3), true, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(eng::IsValidUtf8(c.text), c.valid);
    EXPECT_EQ(eng::EscapeInvalidUtf8(c.text), c.escaped);
  }
  // Unlike EscapeInvalidUtf8, this form also escapes control characters such as NUL, newline and
  // tab. The length 9 is given because the text holds a NUL.
  EXPECT_EQ(eng::EscapeForMessage(std::string("5\0junk\n\xFF\t", 9)), "5\\x00junk\\x0a\\xff\\x09");
}

TEST(Utf8, TheLogPassesOnOnlyText) {
  std::vector<std::string> seen;
  eng::Log::SetStderr(false);
  const int id =
      eng::Log::AddCallback([&](const std::string& m, const std::string&, eng::LogType) { seen.push_back(m); });
  // The callback writes to a local vector, so it is removed before the test ends.
  eng::Log::Error("unknown enemy key 'Enemy_\xFE'");
  eng::Log::RemoveCallback(id);
  eng::Log::SetStderr(true);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "unknown enemy key 'Enemy_\\xfe'");
}

}  // namespace
