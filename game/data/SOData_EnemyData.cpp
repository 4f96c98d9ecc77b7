/*
 * Reads the enemy table into enemyDatas and finds enemies by name.
 */
#include "game/data/SOData_EnemyData.h"

namespace game {

const EnemyData* SOData_EnemyData::FindByName(std::string_view name) const {
  for (const EnemyData& enemy : enemyDatas) {
    // Names are stored untrimmed, so a stray space in the CSV prevents a match.
    if (enemy.name == name) return &enemy;
  }
  return nullptr;
}

std::optional<CsvFault> SOData_EnemyData::Rebuild(const std::string& text) {
  // Clearing first means a faulty import leaves only the new records before the fault.
  enemyDatas.clear();
  return ReadCsvRecords(std::string(kTableName), text, kHeaderLines, enemyDatas, [](CsvReader& r, EnemyData& d) {
    d.id = r.Text(0, "id");
    d.name = r.Text(1, "name");
    d.health = r.Whole(2, "health");
    d.attack = r.Whole(3, "attack");
    d.moveSpeed = r.Decimal(4, "moveSpeed");
    d.attackScore = r.Decimal(5, "attackScore");
    d.attackEnergy = r.Decimal(6, "attackEnergy");
  });
}

}  // namespace game
