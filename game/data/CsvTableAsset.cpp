/*
 * Imports the assigned CSV text through Rebuild and logs a fault with the record count left
 * afterwards.
 */
#include "game/data/CsvTableAsset.h"

namespace game {

std::optional<CsvFault> CsvTableAsset::Import() {
  auto fault = ImportSilently();
  if (fault) LogCsvFault(*fault, RecordCount());
  return fault;
}

std::optional<CsvFault> CsvTableAsset::ImportSilently() {
  if (!dataFile_CSV) return std::nullopt;
  return Rebuild(*dataFile_CSV);
}

}  // namespace game
