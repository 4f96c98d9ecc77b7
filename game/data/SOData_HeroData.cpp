/*
 * Reads the hero table into heroDatas, replacing the earlier records.
 */
#include "game/data/SOData_HeroData.h"

namespace game {

std::optional<CsvFault> SOData_HeroData::Rebuild(const std::string& text) {
  heroDatas.clear();
  return ReadCsvRecords(std::string(kTableName), text, kHeaderLines, heroDatas, [](CsvReader& r, HeroData& d) {
    // A line needs at least nine columns; a shorter one stops the import, and its partly filled
    // record is dropped by ReadCsvRecords.
    d.id = r.Text(0, "id");
    d.name = r.Text(1, "name");
    d.health = r.Whole(2, "health");
    d.attack = r.Whole(3, "attack");
    d.skillValue = r.Decimal(4, "skillValue");
    d.weapon_MeleeAttack = r.Decimal(5, "weapon_MeleeAttack");
    d.weapon_LongRangeAttack = r.Decimal(6, "weapon_LongRangeAttack");
    d.skillCDInStart = r.Decimal(7, "skillCDInStart");
    d.skillCDInPlay = r.Decimal(8, "skillCDInPlay");
  });
}

}  // namespace game
