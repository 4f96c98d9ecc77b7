/*
 * Reads the card table into cardDatas and finds cards by name. Returned pointers point into that
 * vector, so a new import invalidates them.
 */
#include "game/data/SOData_CardData.h"

namespace game {

const CardData* SOData_CardData::FindFirstByName(std::string_view name) const {
  for (const CardData& card : cardDatas) {
    if (card.Name == name) return &card;
  }
  return nullptr;
}

const CardData* SOData_CardData::FindLastByName(std::string_view name) const {
  const CardData* found = nullptr;
  for (const CardData& card : cardDatas) {
    // No early return: a later duplicate replaces an earlier match.
    if (card.Name == name) found = &card;
  }
  return found;
}

std::optional<CsvFault> SOData_CardData::Rebuild(const std::string& text) {
  cardDatas.clear();
  return ReadCsvRecords(std::string(kTableName), text, kHeaderLines, cardDatas, [](CsvReader& r, CardData& d) {
    // Positions are fixed, so moving a column in the CSV means changing its index here; columns
    // past 10 are ignored.
    d.Id = r.Text(0, "Id");
    d.Name = r.Text(1, "Name");
    d.Cost_Summon = r.Whole(2, "Cost_Summon");
    d.Cost_LevelUp = r.Whole(3, "Cost_LevelUp");
    d.Cost_GetSkill = r.Whole(4, "Cost_GetSkill");
    d.CardCd = r.Decimal(5, "CardCd");
    d.Hp = r.Decimal(6, "Hp");
    d.Atk = r.Decimal(7, "Atk");
    d.SkilllAtk = r.Decimal(8, "SkilllAtk");
    d.SkillCd = r.Decimal(9, "SkillCd");
    d.SkillDuration = r.Decimal(10, "SkillDuration");
  });
}

}  // namespace game
