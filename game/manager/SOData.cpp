/*
 * Refreshes in two overridable steps, load then import; here each one only logs when CSVDataFile
 * is empty.
 */
#include "game/manager/SOData.h"

#include "engine/core/Log.h"

namespace game {

void SOData::UpdateData() {
  LoadCSVFile();
  ImportDataFromCSV();
}

void SOData::LoadCSVFile() {
  if (!CSVDataFile) eng::Log::Error("未能加载 CSV 文件，请检查路径和文件名称是否正确！");
}

void SOData::ImportDataFromCSV() {
  if (!CSVDataFile) eng::Log::Warning("No CSV file assigned.");
}

}  // namespace game
