#pragma once
#include <optional>
#include <string>

namespace game {

// Base of the data assets that can be refreshed from a CSV text asset. The base has no table
// of its own: it only says that nothing is assigned; assets that import CSV override the rest.
class SOData {
 public:
  virtual ~SOData() = default;

  // Refreshes the asset: LoadCSVFile, then ImportDataFromCSV.
  virtual void UpdateData();

 protected:
  virtual std::string CSVFilePath() const { return "Assets/Data/CSV/xxxxxxxxx.csv"; }
  virtual void LoadCSVFile();
  virtual void ImportDataFromCSV();

  std::optional<std::string> CSVDataFile;
};

}  // namespace game
