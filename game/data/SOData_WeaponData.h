#pragma once
#include <string_view>
#include <vector>

#include "game/data/SOData.h"
#include "game/data/WeaponData.h"

namespace game {

// The weapon table, one record per weapon kind.
class SOData_WeaponData : public SOData {
 public:
  static constexpr std::string_view kTableName = "weapon";
  static constexpr std::string_view kFileName = "WeaponData.csv";
  static constexpr int kHeaderLines = 1;

  std::vector<WeaponData> weaponDatas;

  // The first record of weapon kind `type`, or none.
  const WeaponData* FindByType(WeaponType type) const;

  size_t RecordCount() const override { return weaponDatas.size(); }

 protected:
  std::optional<CsvFault> Rebuild(const std::string& text) override;
};

}  // namespace game
