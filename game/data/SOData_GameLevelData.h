#pragma once
#include <string_view>
#include <vector>

#include "game/data/GameLevalData.h"
#include "game/data/SOData.h"

namespace game {

// The level table: one row of pacing per level number.
class SOData_GameLevelData : public SOData {
 public:
  static constexpr std::string_view kTableName = "level";
  static constexpr std::string_view kFileName = "GameLevelData.csv";
  static constexpr int kHeaderLines = 2;

  std::vector<GameLevalData> gameLevalDatas;

  // The first row describing level number `level`, or none.
  const GameLevalData* FindByLevel(int level) const;

  size_t RecordCount() const override { return gameLevalDatas.size(); }

 protected:
  std::optional<CsvFault> Rebuild(const std::string& text) override;
};

}  // namespace game
