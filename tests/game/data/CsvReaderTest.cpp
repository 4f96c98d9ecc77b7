/*
 * Pins down how table text becomes values, from single fields up to whole files. The number and
 * weapon kind parsers are tested alone first, where an empty optional means the text was refused.
 * CsvReader is then driven line by line, mostly through ReadPairs, which reads a label and a whole
 * number from each line. The reader keeps its first fault, and after it reads yield zero and no
 * further line is offered, so callers must check Failed() before they use a row. The exact wording
 * of fault messages is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/CsvReader.h"

namespace game {
namespace {

struct WholeCase {
  std::string text;
  std::optional<int32_t> expected;
};

TEST(CsvNumbers, WholeNumbers) {
  // White space around the number is dropped, but none may stand inside it. Both ends of the
  // 32-bit range are accepted and one step beyond either is refused rather than wrapped. A
  // fraction or exponent is refused even when the value is whole, as in 5.0 and 1e3.
  const std::vector<WholeCase> cases = {
      {"50", 50},
      {" 50 ", 50},
      {"50\r", 50},
      {"\t-3\n", -3},
      {"+7", 7},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" \r", std::nullopt},
      {"5.0", std::nullopt},
      {"1e3", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"--1", std::nullopt},
      {"+", std::nullopt},
      {"0x10", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ParseCsvWhole(c.text), c.expected);
  }
}

struct DecimalCase {
  std::string text;
  std::optional<float> expected;
};

TEST(CsvNumbers, DecimalNumbers) {
  // Too small and too large are treated differently: 1e-60 becomes 0, but 1e39 is refused because
  // a float ends near 3.4e38. The words inf and nan and hexadecimal notation are refused although
  // the standard C conversions accept them.
  const std::vector<DecimalCase> cases = {
      {"7.5", 7.5f},          {" 7.5\r", 7.5f},        {"-0.25", -0.25f},
      {"+3", 3.0f},           {"10", 10.0f},           {".5", 0.5f},
      {"5.", 5.0f},           {"1e2", 100.0f},         {"2.5E-1", 0.25f},
      {"1e-60", 0.0f},        {"0.1", 0.1f},           {"", std::nullopt},
      {".", std::nullopt},    {"7;5", std::nullopt},   {"1.2.3", std::nullopt},
      {"abc", std::nullopt},  {"inf", std::nullopt},   {"nan", std::nullopt},
      {"1e", std::nullopt},   {"e5", std::nullopt},    {"1e400", std::nullopt},
      {"1e39", std::nullopt}, {"0x1p3", std::nullopt}, {"1 .5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ParseCsvDecimal(c.text), c.expected);
  }
}

TEST(CsvNumbers, WeaponKindsByNameOrNumber) {
  // Runs over every kind, so a new enumerator without a name, or with one the parser doesn't know,
  // fails here. The numeric form is the enumerator's own value.
  for (int i = 0; i < kWeaponTypeCount; ++i) {
    const auto type = static_cast<WeaponType>(i);
    const std::string name(WeaponTypeName(type));
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(ParseCsvWeaponType(name), type);
    EXPECT_EQ(ParseCsvWeaponType(" " + name + "\r"), type);
    EXPECT_EQ(ParseCsvWeaponType(std::to_string(i)), type);
  }
  struct Case {
    std::string text;
    std::optional<WeaponType> expected;
  };
  // Names must match in full and in case. A number must be a whole one within the enumeration, so
  // 9, one past the last kind, is refused.
  const std::vector<Case> cases = {
      {"weapon_LongRange_Garrow", WeaponType::weapon_LongRange_Garrow},
      {"5", WeaponType::weapon_LongRange_Garrow},
      {"weapon_Melee_太刀", WeaponType::weapon_Melee_太刀},
      {"WEAPON_LONGRANGE_GARROW", std::nullopt},
      {"weapon_longrange_garrow", std::nullopt},
      {"Garrow", std::nullopt},
      {"9", std::nullopt},
      {"-1", std::nullopt},
      {"5.0", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ParseCsvWeaponType(c.text), c.expected);
  }
}

// Reads every line of `text` as (text, whole) pairs and returns them joined, for line handling.
struct ReadResult {
  std::vector<std::pair<std::string, int32_t>> rows;
  std::optional<CsvFault> fault;
};

// Collects complete rows until the text ends or a fault occurs. The string_view is not copied
// here, so the caller's text has to live through the call.
ReadResult ReadPairs(std::string_view text, int headerLines) {
  ReadResult result;
  CsvReader reader("test", text, headerLines);
  while (reader.NextLine()) {
    std::pair<std::string, int32_t> row;
    row.first = reader.Text(0, "label");
    row.second = reader.Whole(1, "value");
    // A failed read still returns a value, so the row is dropped here before it can be stored with
    // a made-up number.
    if (reader.Failed()) break;
    result.rows.push_back(row);
  }
  result.fault = reader.Fault();
  return result;
}

TEST(CsvReader, SplitsLinesAndSkipsHeaders) {
  struct Case {
    std::string name;
    std::string text;
    int headerLines;
    size_t rows;
    int faultLine;  // 0: no fault
  };
  const std::vector<Case> cases = {
      {"no trailing newline", "h\na,1\nb,2", 1, 2, 0},
      {"trailing newline ends the text", "h\na,1\nb,2\n", 1, 2, 0},
      {"trailing CRLF ends the text", "h\r\na,1\r\nb,2\r\n", 1, 2, 0},
      {"two header lines", "h1\nh2\na,1\n", 2, 1, 0},
      {"headers only", "h1\nh2\n", 2, 0, 0},
      {"fewer lines than headers", "h1", 2, 0, 0},
      {"empty text", "", 1, 0, 0},
      {"blank line in the middle", "h\na,1\n\nb,2\n", 1, 1, 3},
      {"two trailing newlines", "h\na,1\n\n", 1, 1, 3},
      {"line of white space", "h\na,1\n  \r\n", 1, 1, 3},
      {"empty header lines still count", "\n\na,1\n", 2, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadPairs(c.text, c.headerLines);
    EXPECT_EQ(result.rows.size(), c.rows);
    if (c.faultLine == 0) {
      // The streamed message is evaluated only when the expectation fails, which is exactly when
      // there is a fault to read.
      EXPECT_FALSE(result.fault.has_value()) << result.fault->Message();
    } else {
      ASSERT_TRUE(result.fault.has_value());
      EXPECT_EQ(result.fault->line, c.faultLine);
    }
  }
}

TEST(CsvReader, KeepsTextFieldsAsWritten) {
  // Unlike numbers, text fields aren't trimmed: spaces, tabs and carriage returns stay. A key with
  // a stray space is therefore a different key.
  const ReadResult result = ReadPairs("h\n a b ,1\n\tx\r,2\n", 1);
  ASSERT_EQ(result.rows.size(), 2u);
  EXPECT_EQ(result.rows[0].first, " a b ");
  EXPECT_EQ(result.rows[1].first, "\tx\r");
}

TEST(CsvReader, CarriageReturnOnLastColumnIsHarmless) {
  const ReadResult plain = ReadPairs("h\na,1\nb,-2\n", 1);
  // Lines are split at the line feed, so the carriage return stays attached to the last field. It
  // does no harm there because that field is a number and is trimmed when parsed.
  const ReadResult crlf = ReadPairs("h\r\na,1\r\nb,-2\r\n", 1);
  EXPECT_FALSE(crlf.fault.has_value());
  EXPECT_EQ(plain.rows, crlf.rows);
}

TEST(CsvReader, ExtraColumnsAreIgnored) {
  // Columns beyond those asked for are never looked at, so tables may carry notes at the end of a
  // line, empty ones included.
  const ReadResult result = ReadPairs("h\na,1,extra,,more\n", 1);
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0], std::make_pair(std::string("a"), 1));
}

TEST(CsvReader, FaultMessagesNameTableLineColumnAndExpectation) {
  struct Case {
    std::string name;
    std::string text;
    int line;
    int column;
    std::string message;
  };
  // Code asks for columns from 0 while messages count from 1, so Whole(1, "value") is reported as
  // column 2. In the last case 47 digits and the first three-byte character fill 50 bytes; the
  // second character is left out whole and dots mark the cut.
  const std::vector<Case> cases = {
      {"not a number", "h\na,1\nb,x1\n", 3, 2,
       "test table, line 3, column 2 (value): expected a whole number, found \"x1\""},
      {"decimal where whole expected", "h\na,2.5\n", 2, 2,
       "test table, line 2, column 2 (value): expected a whole number, found \"2.5\""},
      {"out of range", "h\na,3000000000\n", 2, 2,
       "test table, line 2, column 2 (value): expected a whole number from -2147483648 to 2147483647, "
       "found \"3000000000\""},
      {"carriage return shown", "h\r\na,y\r\n", 2, 2,
       "test table, line 2, column 2 (value): expected a whole number, found \"y\\r\""},
      {"too few columns", "h\na\n", 2, 2,
       "test table, line 2, column 2 (value): expected a whole number, but the line has only 1 column"},
      {"blank line", "h\na,1\n\r\nb,2\n", 3, 1,
       "test table, line 3, column 2 (value): expected a whole number, but the line is blank"},
      // The message is UTF-8 text even when the file is not: stray bytes were echoed raw.
      {"bytes that are not UTF-8", "h\na,7\xff\xc3\n", 2, 2,
       "test table, line 2, column 2 (value): expected a whole number, found \"7\\xff\\xc3\""},
      {"a long field is cut between characters, not inside one",
       "h\na," + std::string(47, '1') + "\xe6\x95\xb0\xe5\xad\x97\n", 2, 2,
       "test table, line 2, column 2 (value): expected a whole number, found \"" + std::string(47, '1') +
           "\xe6\x95\xb0...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadPairs(c.text, 1);
    ASSERT_TRUE(result.fault.has_value());
    EXPECT_EQ(result.fault->table, "test");
    EXPECT_EQ(result.fault->line, c.line);
    EXPECT_EQ(result.fault->Message(), c.message);
  }
}

TEST(CsvReader, NothingIsReadAfterAFault) {
  // The first line holds a valid 1 in its second column and another line follows. The 0 returned
  // for that column and the refused NextLine thus come from the earlier fault, not from bad or
  // missing data.
  CsvReader reader("test", "h\nx,1\ny,2\n", 1);
  ASSERT_TRUE(reader.NextLine());
  EXPECT_EQ(reader.Decimal(0, "first"), 0.0f);
  ASSERT_TRUE(reader.Failed());
  // The first fault is the one kept, and further reads change nothing.
  EXPECT_EQ(reader.Whole(1, "second"), 0);
  EXPECT_EQ(reader.Fault()->field, "first");
  EXPECT_FALSE(reader.NextLine());
}

}  // namespace
}  // namespace game
