#pragma once
#include <string_view>
#include <vector>

#include "game/data/EnemyData.h"
#include "game/data/SOData.h"

namespace game {

// The enemy table, one record per enemy kind.
class SOData_EnemyData : public SOData {
 public:
  static constexpr std::string_view kTableName = "enemy";
  static constexpr std::string_view kFileName = "EnemyData.csv";
  static constexpr int kHeaderLines = 1;

  std::vector<EnemyData> enemyDatas;

  // The first record whose name is the enemy key `name`, or none.
  const EnemyData* FindByName(std::string_view name) const;

  size_t RecordCount() const override { return enemyDatas.size(); }

 protected:
  std::optional<CsvFault> Rebuild(const std::string& text) override;
};

}  // namespace game
