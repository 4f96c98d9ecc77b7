/*
 * Reads the weapon table into weaponDatas and finds a weapon by its kind.
 */
#include "game/data/SOData_WeaponData.h"

namespace game {

const WeaponData* SOData_WeaponData::FindByType(WeaponType type) const {
  for (const WeaponData& weapon : weaponDatas) {
    if (weapon.weaponType == type) return &weapon;
  }
  return nullptr;
}

std::optional<CsvFault> SOData_WeaponData::Rebuild(const std::string& text) {
  weaponDatas.clear();
  return ReadCsvRecords(std::string(kTableName), text, kHeaderLines, weaponDatas, [](CsvReader& r, WeaponData& d) {
    d.id = r.Text(0, "id");
    // A bad kind returns a valid-looking default, but the recorded fault keeps ReadCsvRecords from
    // storing the record.
    d.weaponType = r.Kind(1, "weaponType");
    d.name = r.Text(2, "name");
    d.attack = r.Whole(3, "attack");
    d.attackRange = r.Decimal(4, "attackRange");
    d.moveSpeed = r.Decimal(5, "moveSpeed");
  });
}

}  // namespace game
