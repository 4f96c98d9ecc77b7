/*
 * Splits designer CSV text into lines and comma-separated columns and turns single columns into
 * typed values. The constructor skips the header lines, NextLine loads one line into columns_, and
 * the field readers then fetch from it through Column. Fail stores the first fault in fault_,
 * which stops NextLine and turns later reads into defaults, so a caller checks Failed before
 * keeping a record. Lines and columns are views into the caller's text, which must outlive the
 * reader; a CsvFault owns its strings and may outlive both.
 */
#include "game/data/CsvReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace game {

namespace {

// Plain comparisons do not depend on the locale and, unlike std::isspace, are defined for negative
// char values, which UTF-8 bytes can be.
bool IsCsvSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Makes a field printable in a one-line message: control characters and bytes that are not
// UTF-8 become escapes, and very long text is cut (between characters).
std::string Printable(std::string_view text) {
  // Counts bytes of input, not of output, so escapes can make the result longer than this.
  constexpr size_t kMaxShown = 48;
  std::string out;
  size_t i = 0;
  // The limit is tested only where a character starts, so a three-byte character starting at byte
  // 47 is still copied whole.
  while (i < text.size() && i < kMaxShown) {
    const size_t n = eng::Utf8SequenceLength(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (n > 1) {
      out.append(text, i, n);
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (n == 0 || c < 0x20 || c == 0x7f) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
    // A byte with length 0 still advances by one; otherwise the loop would never end.
    i += n > 1 ? n : 1;
  }
  if (i < text.size()) out += "...";
  return out;
}

// The plain wordings serve missing and malformed fields; the range wordings replace them only when
// a parser sets overflow.
constexpr std::string_view kWhole = "a whole number";
constexpr std::string_view kWholeRange = "a whole number from -2147483648 to 2147483647";
constexpr std::string_view kDecimal = "a decimal number";
constexpr std::string_view kDecimalRange = "a decimal number within the range of a float";
constexpr std::string_view kText = "text";
constexpr std::string_view kKind = "a weapon kind (a WeaponType name such as weapon_Melee_拳, or a number from 0 to 8)";

// Sign and digits only, already trimmed; sets overflow when the digits are fine but too big.
std::optional<int32_t> ParseWholeTrimmed(std::string_view s, bool& overflow) {
  overflow = false;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    // Accumulation stops once the value is past both limits, so int64_t cannot overflow however
    // long the text is. The loop still checks the remaining characters, so 99999999999x is
    // reported as malformed, not as out of range.
    if (value <= 2147483648LL) value = value * 10 + (c - '0');
  }
  // The negative side reaches one further: 2147483648 overflows, while -2147483648 is accepted.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  if (value > limit) {
    overflow = true;
    return std::nullopt;
  }
  // Negation happens in 64 bits, because 2147483648 does not fit int32_t before its sign is
  // applied.
  return static_cast<int32_t>(negative ? -value : value);
}

// The shape of a decimal number: sign, digits with an optional fraction, optional exponent.
bool IsDecimalShape(std::string_view s) {
  // Accepts 5. and .5 but not a lone point or 1e. Checking the shape first also keeps out inf and
  // nan, which from_chars would accept.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

// Already trimmed; sets overflow for a well-formed number beyond float range. Numbers too
// small to represent become zero, as any designer would expect.
std::optional<float> ParseDecimalTrimmed(std::string_view s, bool& overflow) {
  overflow = false;
  // A passing shape has at least one digit, and a digit or sign after any e, so the indexing of
  // s[0] and s[e + 1] below stays in bounds.
  if (!IsDecimalShape(s)) return std::nullopt;
  // from_chars takes no leading plus.
  if (s[0] == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error == std::errc::result_out_of_range) {
    // from_chars reports too large and too small with the same error and leaves value untouched,
    // so the exponent's sign decides: 1e-400 gives 0, 1e400 sets overflow.
    const size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos && s[e + 1] == '-') return 0.0f;
    overflow = true;
    return std::nullopt;
  }
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // This must come before the cast, since converting a double beyond float range is undefined. For
  // example, 1e39 fits a double but exceeds the float maximum of about 3.4e38.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    overflow = true;
    return std::nullopt;
  }
  return static_cast<float>(value);
}

}  // namespace

std::string CsvFault::Message() const {
  std::string message = table + " table, line " + std::to_string(line) + ", column " + std::to_string(column);
  if (!field.empty()) message += " (" + field + ")";
  message += ": expected " + expected;
  if (!missing) return message + ", found \"" + Printable(found) + "\"";
  // For a one-column line, found holds that column, so white space alone reads as blank while a
  // single word is reported as a line with only 1 column.
  if (columnsOnLine <= 1 && TrimCsvSpace(found).empty()) return message + ", but the line is blank";
  return message + ", but the line has only " + std::to_string(columnsOnLine) +
         (columnsOnLine == 1 ? " column" : " columns");
}

std::string_view TrimCsvSpace(std::string_view text) {
  while (!text.empty() && IsCsvSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCsvSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int32_t> ParseCsvWhole(std::string_view text) {
  bool overflow = false;
  return ParseWholeTrimmed(TrimCsvSpace(text), overflow);
}

std::optional<float> ParseCsvDecimal(std::string_view text) {
  bool overflow = false;
  return ParseDecimalTrimmed(TrimCsvSpace(text), overflow);
}

std::optional<WeaponType> ParseCsvWeaponType(std::string_view text) {
  const std::string_view trimmed = TrimCsvSpace(text);
  // The name is tried first, and the number only when no name matches. A number outside 32 bits
  // gives none, just like unknown text.
  if (auto byName = WeaponTypeFromName(trimmed)) return byName;
  bool overflow = false;
  if (auto number = ParseWholeTrimmed(trimmed, overflow)) return WeaponTypeFromNumber(*number);
  return std::nullopt;
}

CsvReader::CsvReader(std::string table, std::string_view text, int headerLines)
    : table_(std::move(table)), text_(text), hasMore_(!text.empty()) {
  for (int i = 0; i < headerLines && TakeLine(); ++i) {
  }
}

std::optional<std::string_view> CsvReader::TakeLine() {
  if (!hasMore_) return std::nullopt;
  ++line_;
  // Only the line feed is removed, so a CRLF line keeps its carriage return in the last column.
  // The text "a\n\nb" gives three lines, the middle one empty.
  const size_t end = text_.find('\n', next_);
  std::string_view line;
  if (end == std::string_view::npos) {
    line = text_.substr(next_);
    hasMore_ = false;
  } else {
    line = text_.substr(next_, end - next_);
    next_ = end + 1;
    // The empty piece after the final line feed is the end of the text.
    hasMore_ = next_ < text_.size();
  }
  return line;
}

bool CsvReader::NextLine() {
  if (fault_) return false;
  const auto line = TakeLine();
  if (!line) return false;
  columns_.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = line->find(',', start);
    if (comma == std::string_view::npos) {
      // The rest after the last comma is always added, even when empty: "a,b," gives three columns
      // and an empty line gives one, so columns_ is never empty after a successful call.
      columns_.push_back(line->substr(start));
      break;
    }
    columns_.push_back(line->substr(start, comma - start));
    start = comma + 1;
  }
  return true;
}

void CsvReader::Fail(int column, std::string_view field, std::string_view expected, std::string_view found,
                     bool missing) {
  // Keeps the first fault; a later one must not overwrite the position being reported.
  if (fault_) return;
  CsvFault fault;
  fault.table = table_;
  fault.line = line_;
  fault.column = column + 1;
  fault.field = std::string(field);
  fault.expected = std::string(expected);
  fault.found = std::string(found);
  fault.columnsOnLine = static_cast<int>(columns_.size());
  fault.missing = missing;
  fault_ = std::move(fault);
}

std::optional<std::string_view> CsvReader::Column(int column, std::string_view field, std::string_view expected) {
  // The negative test must precede the cast to size_t below, which would turn -1 into a huge
  // index.
  if (fault_ || column < 0) return std::nullopt;
  if (static_cast<size_t>(column) >= columns_.size()) {
    // A line of one column is reported as blank when it holds only white space.
    Fail(column, field, expected, columns_.size() == 1 ? columns_[0] : std::string_view{}, true);
    return std::nullopt;
  }
  return columns_[static_cast<size_t>(column)];
}

std::string CsvReader::Text(int column, std::string_view field) {
  const auto raw = Column(column, field, kText);
  // No trimming and no check of the content: an empty column is a valid text, and only a missing
  // one is a fault.
  return raw ? std::string(*raw) : std::string();
}

int32_t CsvReader::Whole(int column, std::string_view field) {
  const auto raw = Column(column, field, kWhole);
  if (!raw) return 0;
  bool overflow = false;
  // Tests whether a value exists, not the value itself, so a field of 0 is a success.
  if (auto value = ParseWholeTrimmed(TrimCsvSpace(*raw), overflow)) return *value;
  // Passes the untrimmed column, so the message shows the field with its surrounding white space.
  Fail(column, field, overflow ? kWholeRange : kWhole, *raw, false);
  return 0;
}

float CsvReader::Decimal(int column, std::string_view field) {
  const auto raw = Column(column, field, kDecimal);
  if (!raw) return 0;
  bool overflow = false;
  if (auto value = ParseDecimalTrimmed(TrimCsvSpace(*raw), overflow)) return *value;
  Fail(column, field, overflow ? kDecimalRange : kDecimal, *raw, false);
  return 0;
}

WeaponType CsvReader::Kind(int column, std::string_view field) {
  const auto raw = Column(column, field, kKind);
  if (!raw) return WeaponType::weapon_Melee_拳;
  if (auto kind = ParseCsvWeaponType(*raw)) return *kind;
  Fail(column, field, kKind, *raw, false);
  // The fallback is also a real kind, so only Failed tells a bad field from a genuine one.
  return WeaponType::weapon_Melee_拳;
}

void LogCsvFault(const CsvFault& fault, size_t recordsKept) {
  eng::Log::Error(fault.Message() + "; the import stopped there and kept the " + std::to_string(recordsKept) +
                  (recordsKept == 1 ? " record" : " records") + " before it");
}

}  // namespace game
