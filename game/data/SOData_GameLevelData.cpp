/*
 * Reads the level table into gameLevalDatas and finds a row by its level number. Lookups return
 * pointers into the vector, which the next import invalidates.
 */
#include "game/data/SOData_GameLevelData.h"

namespace game {

const GameLevalData* SOData_GameLevelData::FindByLevel(int level) const {
  for (const GameLevalData& row : gameLevalDatas) {
    // Here name is a number, so the comparison is between integers.
    if (row.name == level) return &row;
  }
  return nullptr;
}

std::optional<CsvFault> SOData_GameLevelData::Rebuild(const std::string& text) {
  gameLevalDatas.clear();
  return ReadCsvRecords(std::string(kTableName), text, kHeaderLines, gameLevalDatas,
                        [](CsvReader& r, GameLevalData& d) {
                          // Columns 7 and 8 are never parsed but must exist, because later fields
                          // are read by position; a comma inside a note would shift everything
                          // after it.
                          d.id = r.Text(0, "id");
                          d.name = r.Whole(1, "name");
                          d.totalGenratedNumber = r.Whole(2, "totalGenratedNumber");
                          d.minTime = r.Decimal(3, "minTime");
                          d.maxTime = r.Decimal(4, "maxTime");
                          d.minGenratedNumber = r.Whole(5, "minGenratedNumber");
                          d.maxGenratedNumber = r.Whole(6, "maxGenratedNumber");
                          // Columns 7 and 8 are the designers' own notes.
                          d.waiteTime = r.Decimal(9, "waiteTime");
                          // Read as a whole number although the field is a float, so 2.5 in this
                          // column or the next is a fault.
                          d.minGenerateSun = static_cast<float>(r.Whole(10, "minGenerateSun"));
                          d.maxGenerateSun = static_cast<float>(r.Whole(11, "maxGenerateSun"));
                          d.enemyType_Fizzlet = r.Decimal(12, "enemyType_Fizzlet");
                          d.enemyType_Grindle = r.Decimal(13, "enemyType_Grindle");
                          d.enemyType_Pruddle = r.Decimal(14, "enemyType_Pruddle");
                          d.enemyType_Crestmaw = r.Decimal(15, "enemyType_Crestmaw");
                          d.enemyType_Thornvale = r.Decimal(16, "enemyType_Thornvale");
                        });
}

}  // namespace game
