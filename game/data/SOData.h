#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "game/data/CsvReader.h"

namespace game {

// Base of the data assets: holds the designer's source text (the contents of the asset's CSV
// file) and rebuilds the records from it. An asset without source text keeps whatever records
// it has, as an unassigned file would. The audio catalogue is made from the sound bank and has
// no table: it rebuilds nothing.
class SOData {
 public:
  virtual ~SOData() = default;

  // Assigns the source text.
  void SetDataFile(std::string text) { dataFile_CSV = std::move(text); }
  // Removes the source text; the records stay as they are.
  void ClearDataFile() { dataFile_CSV.reset(); }
  bool HasDataFile() const { return dataFile_CSV.has_value(); }

  // Rebuilds the records from the source text; the first fault is written to the log and
  // returned, and the records before it stay. Without source text nothing changes.
  std::optional<CsvFault> Import();
  // The same as Import, without writing to the log (for tools that report faults themselves).
  std::optional<CsvFault> ImportSilently();
  // Refreshes the asset: without source text it says so (an error that the file could not be
  // loaded, a warning that none is assigned) and changes nothing; otherwise it imports.
  void UpdateData();

  virtual size_t RecordCount() const { return 0; }

 protected:
  // Clears the records and reads them from `text`.
  virtual std::optional<CsvFault> Rebuild(const std::string& text);

 private:
  std::optional<std::string> dataFile_CSV;
};

}  // namespace game
