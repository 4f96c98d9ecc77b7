#pragma once
#include <string_view>
#include <vector>

#include "game/data/CardData.h"
#include "game/data/SOData.h"

namespace game {

// The card table: heroes, the champion's two forms and the weapon cards.
class SOData_CardData : public SOData {
 public:
  static constexpr std::string_view kTableName = "card";
  static constexpr std::string_view kFileName = "CardData.csv";
  static constexpr int kHeaderLines = 2;

  std::vector<CardData> cardDatas;

  // The first card named `name`, or none; what a card of the card bar uses.
  const CardData* FindFirstByName(std::string_view name) const;
  // The last card named `name`, or none; what heroes and the champion use.
  const CardData* FindLastByName(std::string_view name) const;

  size_t RecordCount() const override { return cardDatas.size(); }

 protected:
  std::optional<CsvFault> Rebuild(const std::string& text) override;
};

}  // namespace game
