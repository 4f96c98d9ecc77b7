/*
 * Runs the import steps shared by the data assets, leaving the parsing to the Rebuild override.
 */
#include "game/data/SOData.h"

#include "engine/core/Log.h"

namespace game {

std::optional<CsvFault> SOData::Import() {
  auto fault = ImportSilently();
  // Counted after the rebuild, so it is the number of records kept.
  if (fault) LogCsvFault(*fault, RecordCount());
  return fault;
}

std::optional<CsvFault> SOData::ImportSilently() {
  if (!dataFile_CSV) return std::nullopt;
  return Rebuild(*dataFile_CSV);
}

void SOData::UpdateData() {
  if (!dataFile_CSV) {
    eng::Log::Error("未能加载 CSV 文件，请检查路径和文件名称是否正确！");
    eng::Log::Warning("No CSV file assigned.");
    return;
  }
  // Import has already logged any fault.
  Import();
}

std::optional<CsvFault> SOData::Rebuild(const std::string&) { return std::nullopt; }

}  // namespace game
