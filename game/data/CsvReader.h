#pragma once
// The one reader behind every designer table. It is strict on purpose: the first field that
// does not parse stops the import, and the fault names the table, line and column so that a
// designer can find it in a spreadsheet. Lines end at line feeds; fields are split at every
// comma with no quoting; text fields are kept exactly as written, while numbers and weapon
// kinds may carry surrounding white space (a carriage return from a CRLF file included).
// The empty piece after the text's final line feed is the end of the text, not a record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/WeaponType.h"

namespace game {

// The first fault of an import: where it is and what was expected there.
struct CsvFault {
  std::string table;      // the table's word, e.g. "card"
  int line = 0;           // 1-based line of the text, header lines included
  int column = 0;         // 1-based column (field position) on that line
  std::string field;      // the record field read from that column
  std::string expected;   // e.g. "a whole number"
  std::string found;      // the field's text as written; empty when the column is missing
  int columnsOnLine = 0;  // how many columns the line has
  bool missing = false;   // the line ends before this column

  // One line for a designer: "card table, line 4, column 3 (Cost_Summon): expected ...".
  std::string Message() const;
};

// The characters numbers may carry around them: tab, line feed, vertical tab, form feed,
// carriage return and space.
std::string_view TrimCsvSpace(std::string_view text);

// Optionally signed decimal integer in 32-bit range, surrounding white space allowed.
std::optional<int32_t> ParseCsvWhole(std::string_view text);

// Decimal number with "." as the point and an optional exponent, surrounding white space
// allowed; finite 32-bit floats only.
std::optional<float> ParseCsvDecimal(std::string_view text);

// A WeaponType by its exact name or by its number, surrounding white space allowed.
std::optional<WeaponType> ParseCsvWeaponType(std::string_view text);

class CsvReader {
 public:
  CsvReader(std::string table, std::string_view text, int headerLines);

  // Moves to the next record line; false at the end of the text or once a fault is recorded.
  bool NextLine();

  // 1-based number of the current line.
  int LineNumber() const { return line_; }

  // Field readers for the current line. Column is the 0-based position; field names the
  // record field for the fault message. After a fault they return defaults and change nothing.
  std::string Text(int column, std::string_view field);
  int32_t Whole(int column, std::string_view field);
  float Decimal(int column, std::string_view field);
  WeaponType Kind(int column, std::string_view field);

  bool Failed() const { return fault_.has_value(); }
  const std::optional<CsvFault>& Fault() const { return fault_; }

 private:
  // The raw text of a column, or none after recording a missing-column fault.
  std::optional<std::string_view> Column(int column, std::string_view field, std::string_view expected);
  void Fail(int column, std::string_view field, std::string_view expected, std::string_view found, bool missing);
  // The next raw line, or none at the end of the text.
  std::optional<std::string_view> TakeLine();

  std::string table_;
  std::string_view text_;
  size_t next_ = 0;
  bool hasMore_ = false;
  int line_ = 0;
  std::vector<std::string_view> columns_;
  std::optional<CsvFault> fault_;
};

// Reads every record line of `text` into `out`, filling each record with `fill(reader, record)`.
// On a fault the records before the faulty line stay in `out` and the fault is returned.
template <typename Record, typename Fill>
std::optional<CsvFault> ReadCsvRecords(std::string table, std::string_view text, int headerLines,
                                       std::vector<Record>& out, Fill fill) {
  CsvReader reader(std::move(table), text, headerLines);
  while (reader.NextLine()) {
    Record record;
    fill(reader, record);
    if (reader.Failed()) break;
    out.push_back(std::move(record));
  }
  return reader.Fault();
}

// Writes an import fault to the engine log, saying how many records were kept.
void LogCsvFault(const CsvFault& fault, size_t recordsKept);

}  // namespace game
