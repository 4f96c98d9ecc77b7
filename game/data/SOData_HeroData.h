#pragma once
#include <string_view>
#include <vector>

#include "game/data/HeroData.h"
#include "game/data/SOData.h"

namespace game {

// The hero table; kept for designers, the battle itself reads the card table.
class SOData_HeroData : public SOData {
 public:
  static constexpr std::string_view kTableName = "hero";
  static constexpr std::string_view kFileName = "HeroData.csv";
  static constexpr int kHeaderLines = 2;

  std::vector<HeroData> heroDatas;

  size_t RecordCount() const override { return heroDatas.size(); }

 protected:
  std::optional<CsvFault> Rebuild(const std::string& text) override;
};

}  // namespace game
