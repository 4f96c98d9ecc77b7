#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/SOData_CardData.h"
#include "game/data/SOData_EnemyData.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/data/SOData_HeroData.h"
#include "game/data/SOData_WeaponData.h"

namespace game {
namespace {

// Collects error lines from the engine log and keeps stderr quiet while a test provokes them.
class LogCapture {
 public:
  // The previous stderr setting is saved in the initialiser list, before the body switches it off.
  // The callback holds this object's address, so a LogCapture must not be copied or moved while it
  // is registered.
  LogCapture() : stderrWas_(eng::Log::StderrEnabled()) {
    eng::Log::SetStderr(false);
    id_ = eng::Log::AddCallback([this](const std::string& message, const std::string&, eng::LogType type) {
      if (type == eng::LogType::Error) errors.push_back(message);
    });
  }
  // Being a destructor, this also runs when a fatal assertion leaves the test early, so neither
  // the callback nor the muted stderr carries over into the next test.
  ~LogCapture() {
    eng::Log::RemoveCallback(id_);
    eng::Log::SetStderr(stderrWas_);
  }
  std::vector<std::string> errors;

 private:
  bool stderrWas_;
  int id_ = 0;
};

// Returns the fault, if any, instead of logging it. Calling it again on the same asset starts a
// new list, which lets one test import several texts in turn.
template <typename Asset>
std::optional<CsvFault> ImportText(Asset& asset, const std::string& text) {
  asset.SetDataFile(text);
  return asset.ImportSilently();
}

const std::string kCardHeader =
    "Id,Name,Cost_Summon,Cost_LevelUp,Cost_GetSkill,CardCd,Hp,Atk,SkilllAtk,SkillCd,SkillDuration\n"
    "row,key,summon,level,skill,cd,hp,atk,skill atk,skill cd,skill time\n";

TEST(CardTable, ExampleLineGivesOneRecord) {
  SOData_CardData table;
  const auto fault = ImportText(table, kCardHeader + "1,HeroCard_Drossel_Ismere,50,100,150,7.5,300,20,40,10,5\n");
  ASSERT_FALSE(fault.has_value()) << fault->Message();
  ASSERT_EQ(table.cardDatas.size(), 1u);
  CardData expected;
  expected.Id = "1";
  expected.Name = "HeroCard_Drossel_Ismere";
  expected.Cost_Summon = 50;
  expected.Cost_LevelUp = 100;
  expected.Cost_GetSkill = 150;
  expected.CardCd = 7.5f;
  expected.Hp = 300;
  expected.Atk = 20;
  expected.SkilllAtk = 40;
  expected.SkillCd = 10;
  expected.SkillDuration = 5;
  EXPECT_EQ(table.cardDatas[0], expected);
}

TEST(CardTable, CloneIsEqualAndIndependent) {
  SOData_CardData table;
  ASSERT_FALSE(ImportText(table, kCardHeader + "1,HeroCard_A,50,100,150,7.5,300,20,40,10,5\n"));
  const CardData& original = table.cardDatas[0];
  // The reference into the list stays valid because nothing is added to or removed from the table
  // while the copy is changed.
  CardData copy = original.Clone();
  EXPECT_EQ(copy, original);
  copy.Hp -= 120;
  copy.Atk = 99;
  copy.Name = "changed";
  EXPECT_EQ(original.Hp, 300.0f);
  EXPECT_EQ(original.Atk, 20.0f);
  EXPECT_EQ(original.Name, "HeroCard_A");
}

TEST(CardTable, LookupsByKeyAreExactAndReadersDisagreeOnDuplicates) {
  SOData_CardData table;
  // Repeated keys are imported without a fault. HeroCard_A stands in rows 1 and 3 with costs 10
  // and 30, so the cost tells which row a lookup chose.
  ASSERT_FALSE(ImportText(table, kCardHeader + "1,HeroCard_A,10,0,0,1,100,1,0,0,0\n"
                                               "2,HeroCard_B,20,0,0,1,100,1,0,0,0\n"
                                               "3,HeroCard_A,30,0,0,1,100,1,0,0,0\n"
                                               "4, HeroCard_C,40,0,0,1,100,1,0,0,0\n"));
  struct Case {
    std::string key;
    int firstCost;  // 0: not found
    int lastCost;
  };
  const std::vector<Case> cases = {
      {"HeroCard_A", 10, 30},  {"HeroCard_B", 20, 20},
      {"herocard_a", 0, 0},    {"HeroCard_", 0, 0},
      {"HeroCard_C", 0, 0},  // the text field keeps its leading space
      {" HeroCard_C", 40, 40}, {"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    const CardData* first = table.FindFirstByName(c.key);
    const CardData* last = table.FindLastByName(c.key);
    // Zero can stand for "not found" because no row above costs 0. A row added with a zero cost
    // would make the two cases look the same.
    EXPECT_EQ(first ? first->Cost_Summon : 0, c.firstCost);
    EXPECT_EQ(last ? last->Cost_Summon : 0, c.lastCost);
  }
}

TEST(EnemyTable, SecondLineIsAlreadyARecord) {
  SOData_EnemyData table;
  // This table has a single header line; skipping two, as for cards, would lose the first enemy.
  const auto fault = ImportText(table,
                                "id,name,health,attack,moveSpeed,attackScore,attackEnergy\n"
                                "1,Enemy_Fizzlet,200,25,2.5,10,1\n"
                                "2,Enemy_Grindle,380,30,2.4,20,1\n"
                                "3,Enemy_Fizzlet,999,1,1,1,1\n");
  ASSERT_FALSE(fault.has_value()) << fault->Message();
  ASSERT_EQ(table.enemyDatas.size(), 3u);
  EXPECT_EQ(table.enemyDatas[0], (EnemyData{"1", "Enemy_Fizzlet", 200, 25, 2.5f, 10, 1}));
  ASSERT_NE(table.FindByName("Enemy_Fizzlet"), nullptr);
  EXPECT_EQ(table.FindByName("Enemy_Fizzlet")->health, 200);  // the first row wins
  EXPECT_EQ(table.FindByName("Enemy_Grindle")->health, 380);
  EXPECT_EQ(table.FindByName("Enemy_Nobody"), nullptr);
}

TEST(WeaponTable, KindColumnByNameOrNumber) {
  const std::string header = "id,weaponType,name,attack,attackRange,moveSpeed\n";
  struct Case {
    std::string kind;
    std::optional<WeaponType> expected;  // none: the import stops
  };
  // The kind may be a name or a number, with white space around it ignored, unlike the text of a
  // name column. A wrong case or a number outside the enumeration stops the import.
  const std::vector<Case> cases = {
      {"weapon_LongRange_Garrow", WeaponType::weapon_LongRange_Garrow},
      {"5", WeaponType::weapon_LongRange_Garrow},
      {" weapon_LongRange_Garrow ", WeaponType::weapon_LongRange_Garrow},
      {"weapon_火炮炸开", WeaponType::weapon_火炮炸开},
      {"WEAPON_LONGRANGE_GARROW", std::nullopt},
      {"12", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind \"" + c.kind + "\"");
    SOData_WeaponData table;
    const auto fault = ImportText(table, header + "1," + c.kind + ",Cannon,30,6,1.2\n");
    if (c.expected) {
      ASSERT_FALSE(fault.has_value()) << fault->Message();
      ASSERT_EQ(table.weaponDatas.size(), 1u);
      EXPECT_EQ(table.weaponDatas[0].weaponType, *c.expected);
      EXPECT_EQ(table.weaponDatas[0].moveSpeed, 1.2f);
    } else {
      ASSERT_TRUE(fault.has_value());
      EXPECT_EQ(fault->line, 2);
      EXPECT_EQ(fault->column, 2);
      EXPECT_EQ(fault->field, "weaponType");
      // The bad kind is in the first record, so there is no complete row before it to keep.
      EXPECT_TRUE(table.weaponDatas.empty());
    }
  }
}

TEST(WeaponTable, LookupByKindTakesTheFirstRow) {
  SOData_WeaponData table;
  // Rows 1 and 2 name the same kind, once as the number 8 and once by name. The different speeds,
  // 4 and 99, show which of the two the lookup returns.
  ASSERT_FALSE(ImportText(table,
                          "id,weaponType,name,attack,attackRange,moveSpeed\n"
                          "1,8,Volkan,10,9,4\n"
                          "2,weapon_LongRange_Volkan,Volkan again,10,9,99\n"
                          "3,weapon_Melee_长剑,Sword,10,2,6\n"));
  ASSERT_NE(table.FindByType(WeaponType::weapon_LongRange_Volkan), nullptr);
  EXPECT_EQ(table.FindByType(WeaponType::weapon_LongRange_Volkan)->moveSpeed, 4.0f);
  EXPECT_EQ(table.FindByType(WeaponType::weapon_Melee_长剑)->name, "Sword");
  // A kind without a row gives a null pointer, so callers have to check before using the result.
  EXPECT_EQ(table.FindByType(WeaponType::weapon_Melee_拳), nullptr);
}

// The two note columns are counted but not stored, so the pause is column 10 and the five weights
// are columns 13 to 17.
const std::string kLevelHeader =
    "id,name,totalGenratedNumber,minTime,maxTime,minGenratedNumber,maxGenratedNumber,note1,note2,waiteTime,"
    "minGenerateSun,maxGenerateSun,Fizzlet,Grindle,Pruddle,Crestmaw,Thornvale\n"
    "row,level,events,min s,max s,min batch,max batch,,,pause,sun min,sun max,%,%,%,%,%\n";

TEST(LevelTable, ExampleLineGivesOneRow) {
  SOData_GameLevelData table;
  const auto fault = ImportText(table, kLevelHeader + "1,1,5,4,8,1,3,x,y,10,5,9,100,0,0,0,0\n");
  ASSERT_FALSE(fault.has_value()) << fault->Message();
  ASSERT_EQ(table.gameLevalDatas.size(), 1u);
  // Fifteen values from seventeen columns: x and y, the notes, have no field in the record, so 3
  // is followed directly by the pause of 10.
  const GameLevalData expected{"1", 1, 5, 4, 8, 1, 3, 10, 5, 9, 100, 0, 0, 0, 0};
  EXPECT_EQ(table.gameLevalDatas[0], expected);
  ASSERT_NE(table.FindByLevel(1), nullptr);
  EXPECT_EQ(table.FindByLevel(2), nullptr);
}

TEST(LevelTable, WeightColumnsKeepTheirOrder) {
  SOData_GameLevelData table;
  // Five different weights make any swap of two columns visible. They add up to 15, not 100, and
  // still import: the sum is not checked at this stage.
  ASSERT_FALSE(ImportText(table, kLevelHeader + "7,3,5,4,8,1,3,,,10,5,9,1,2,3,4,5\n"));
  const GameLevalData& row = table.gameLevalDatas.at(0);
  EXPECT_EQ(row.enemyType_Fizzlet, 1.0f);
  EXPECT_EQ(row.enemyType_Grindle, 2.0f);
  EXPECT_EQ(row.enemyType_Pruddle, 3.0f);
  EXPECT_EQ(row.enemyType_Crestmaw, 4.0f);
  EXPECT_EQ(row.enemyType_Thornvale, 5.0f);
}

TEST(LevelTable, FirstRowOfALevelWinsAndFaultsNameTheColumn) {
  SOData_GameLevelData table;
  ASSERT_FALSE(ImportText(table, kLevelHeader + "a,2,5,4,8,1,3,,,10,5,9,100,0,0,0,0\n"
                                                "b,2,9,4,8,1,3,,,10,5,9,100,0,0,0,0\n"));
  // Both rows are for level 2, with ids a and b; the lookup returns a, the earlier one.
  EXPECT_EQ(table.FindByLevel(2)->id, "a");

  // The sun interval columns take whole numbers only.
  const auto fault = ImportText(table, kLevelHeader + "1,1,5,4,8,1,3,,,10,5.5,9,100,0,0,0,0\n");
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->Message(),
            "level table, line 3, column 11 (minGenerateSun): expected a whole number, found \"5.5\"");
  // A row cut short after the unread note columns is still a fault.
  const auto shortRow = ImportText(table, kLevelHeader + "1,1,5,4,8,1,3,,,10,5,9,100,0,0,0\n");
  // The line has 16 fields. Everything up to Crestmaw is read, and the fault names column 17, the
  // first one that is missing.
  ASSERT_TRUE(shortRow.has_value());
  EXPECT_EQ(shortRow->column, 17);
  EXPECT_EQ(shortRow->field, "enemyType_Thornvale");
}

TEST(HeroTable, TwoHeaderLines) {
  SOData_HeroData table;
  const auto fault = ImportText(table,
                                "id,name,health,attack,skillValue,melee,longRange,cdStart,cdPlay\n"
                                "row,name,hp,atk,skill,melee,range,cd at start,cd in play\n"
                                "1,HeroCard_Stavik_Brakka,2000,10,0,10,0,30,30\n");
  ASSERT_FALSE(fault.has_value()) << fault->Message();
  ASSERT_EQ(table.heroDatas.size(), 1u);
  EXPECT_EQ(table.heroDatas[0], (HeroData{"1", "HeroCard_Stavik_Brakka", 2000, 10, 0, 10, 0, 30, 30}));
}

// Every table imports a CRLF text exactly as the same text with plain line feeds.
TEST(AllTables, CarriageReturnsParseTheSameAsWithout) {
  // Header lines are skipped without being read, so a bare h can stand for one. What must be right
  // is their number: one for enemies and weapons, two for the others.
  const std::string card = kCardHeader + "1,HeroCard_A,50,100,150,7.5,300,20,40,10,5\n2,HeroCard_B,1,2,3,4,5,6,7,8,9\n";
  const std::string enemy = "h\n1,Enemy_Fizzlet,200,25,2.5,10,1\n";
  const std::string hero = "h\nh\n1,HeroCard_A,300,20,40,20,0,10,10\n";
  const std::string weapon = "h\n1,weapon_LongRange_Garrow,Cannon,30,6,1.2\n2,4,Gun,10,9,8\n";
  const std::string level = kLevelHeader + "1,1,5,4,8,1,3,x,y,10,5,9,100,0,0,0,0\n";
  // Puts a carriage return before each line feed, headers included, so the two texts differ in
  // nothing else.
  auto crlf = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  };
  // The tables come in by value, so each call works on its own empty pair, and `list` is a pointer
  // to the member that holds the records. A fatal assertion leaves only this lambda, so the
  // remaining tables are still compared.
  auto same = [&](auto plainTable, auto crlfTable, const std::string& text, auto list) {
    SCOPED_TRACE(text);
    ASSERT_FALSE(ImportText(plainTable, text));
    const auto fault = ImportText(crlfTable, crlf(text));
    ASSERT_FALSE(fault.has_value()) << fault->Message();
    EXPECT_EQ(plainTable.*list, crlfTable.*list);
    // Two empty lists would also be equal, so the comparison counts only if something was
    // imported.
    EXPECT_FALSE((plainTable.*list).empty());
  };
  same(SOData_CardData{}, SOData_CardData{}, card, &SOData_CardData::cardDatas);
  same(SOData_EnemyData{}, SOData_EnemyData{}, enemy, &SOData_EnemyData::enemyDatas);
  same(SOData_HeroData{}, SOData_HeroData{}, hero, &SOData_HeroData::heroDatas);
  same(SOData_WeaponData{}, SOData_WeaponData{}, weapon, &SOData_WeaponData::weaponDatas);
  same(SOData_GameLevelData{}, SOData_GameLevelData{}, level, &SOData_GameLevelData::gameLevalDatas);
}

TEST(AllTables, AFaultKeepsTheRowsBeforeItAndReadsNoFurther) {
  SOData_CardData table;
  const auto fault = ImportText(table, kCardHeader +
                                           "1,HeroCard_A,50,100,150,7.5,300,20,40,10,5\n"
                                           "2,HeroCard_B,50,100,150,7.5,lots,20,40,10,5\n"
                                           "3,HeroCard_C,50,100,150,7.5,300,20,40,10,5\n");
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->Message(), "card table, line 4, column 7 (Hp): expected a decimal number, found \"lots\"");
  ASSERT_EQ(table.cardDatas.size(), 1u);
  EXPECT_EQ(table.cardDatas[0].Name, "HeroCard_A");
}

TEST(AllTables, ImportReplacesTheListAndLogsTheFault) {
  SOData_EnemyData table;
  // A row from before the import, which must be gone afterwards even though the import ends in a
  // fault.
  table.enemyDatas.push_back(EnemyData{"old", "Enemy_Old", 1, 1, 1, 1, 1});
  LogCapture log;
  table.SetDataFile("h\n1,Enemy_Fizzlet,200,25,2.5,10,1\n2,Enemy_Grindle,380\n");
  const auto fault = table.Import();
  ASSERT_TRUE(fault.has_value());
  ASSERT_EQ(table.enemyDatas.size(), 1u);
  EXPECT_EQ(table.enemyDatas[0].name, "Enemy_Fizzlet");
  ASSERT_EQ(log.errors.size(), 1u);
  // Import adds to the fault's own text how many records were kept. Here that is 1, because
  // Enemy_Grindle's line ends after health.
  EXPECT_EQ(log.errors[0],
            "enemy table, line 3, column 4 (attack): expected a whole number, but the line has only 3 columns; "
            "the import stopped there and kept the 1 record before it");
}

TEST(AllTables, TrailingNewlineIsNotAFault) {
  LogCapture log;
  SOData_EnemyData table;
  table.SetDataFile("h\n1,Enemy_Fizzlet,200,25,2.5,10,1\n");
  EXPECT_FALSE(table.Import().has_value());
  EXPECT_EQ(table.enemyDatas.size(), 1u);
  EXPECT_TRUE(log.errors.empty());
}

TEST(AllTables, WithoutSourceTextTheListKeepsItsContents) {
  SOData_CardData table;
  // No text has ever been assigned to this table, so the import reports no fault and leaves the
  // hand-made row alone.
  table.cardDatas.push_back(CardData{"1", "HeroCard_Kept"});
  EXPECT_FALSE(table.Import().has_value());
  ASSERT_EQ(table.cardDatas.size(), 1u);
  EXPECT_EQ(table.cardDatas[0].Name, "HeroCard_Kept");

  table.SetDataFile(kCardHeader);
  // Clearing takes the table back to having no text, which is not the same as an assigned text
  // without records: the first keeps the list, the second empties it, as the last step shows.
  table.ClearDataFile();
  EXPECT_FALSE(table.Import().has_value());
  EXPECT_EQ(table.cardDatas.size(), 1u);

  // An assigned text with headers only empties the list.
  table.SetDataFile(kCardHeader);
  EXPECT_FALSE(table.Import().has_value());
  EXPECT_TRUE(table.cardDatas.empty());
}

}  // namespace
}  // namespace game
