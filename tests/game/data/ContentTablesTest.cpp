// Checks on the shipped tables in content/data: they import cleanly, every key the game asks
// for has its record, and the level pacing can be played.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Embedded.h"
#include "engine/core/Log.h"
#include "game/data/CheckTables.h"
#include "game/data/GameTables.h"

namespace game {
namespace {

// Installs the embedded content once for the whole suite, then gives each test its own freshly
// loaded GameTables, so no test sees rows changed by another. A table that fails to load stops
// SetUp with a fatal failure, and the test body is then not run.
class ContentTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { content::Install(); }
  void SetUp() override { ASSERT_EQ(tables.LoadEmbedded(), 0); }
  GameTables tables;
};

TEST_F(ContentTables, SharedTablesAreTheEmbeddedOnes) {
  const GameTables& shared = GameTables::Get();
  EXPECT_EQ(&shared, &GameTables::Get());
  // The shared instance and the fixture's copy were loaded separately, so equal lists show that
  // both come from the same embedded text.
  EXPECT_EQ(shared.cardData.cardDatas, tables.cardData.cardDatas);
  EXPECT_EQ(shared.gameLevelData.gameLevalDatas, tables.gameLevelData.gameLevalDatas);
}

TEST_F(ContentTables, AFaultyEmbeddedTableIsLoggedAndTheOthersStillLoad) {
  const std::string path = GameTables::EmbeddedPath(SOData_CardData::kFileName);
  const auto shipped = eng::Embedded::Find(path);
  ASSERT_TRUE(shipped.has_value());
  const std::string broken = std::string(*shipped) + "99,HeroCard_Broken,fifty,0,0,0,0,0,0,0,0\n";
  // The entry points into `path` and `broken`, so both strings must outlive the registration. An
  // entry with a null path closes each list.
  const eng::EmbeddedFile override[] = {{path.c_str(), broken}, {nullptr, {}}};
  const eng::EmbeddedFile restore[] = {{path.c_str(), *shipped}, {nullptr, {}}};

  std::vector<std::string> errors;
  const bool stderrWas = eng::Log::StderrEnabled();
  eng::Log::SetStderr(false);
  // The callback writes to the local `errors` by reference, so it has to be removed before this
  // function returns.
  const int id = eng::Log::AddCallback([&](const std::string& message, const std::string&, eng::LogType type) {
    if (type == eng::LogType::Error) errors.push_back(message);
  });
  eng::Embedded::Register(override);
  GameTables loaded;
  const int failed = loaded.LoadEmbedded();
  // The shipped text goes back, and the log settings with it, before the first check on the
  // results. A fatal assertion returns at once and would otherwise leave the broken table
  // registered for later tests.
  eng::Embedded::Register(restore);
  eng::Log::RemoveCallback(id);
  eng::Log::SetStderr(stderrWas);

  EXPECT_EQ(failed, 1);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test; the rest of the
  // message may vary without failing here.
  EXPECT_EQ(errors[0].rfind("card table, line 23, column 3 (Cost_Summon): expected a whole number", 0), 0u)
      << errors[0];
  EXPECT_EQ(loaded.cardData.cardDatas, tables.cardData.cardDatas) << "the good rows stay";
  EXPECT_EQ(loaded.enemyData.enemyDatas, tables.enemyData.enemyDatas);
  EXPECT_EQ(loaded.gameLevelData.gameLevalDatas, tables.gameLevelData.gameLevalDatas);
}

TEST_F(ContentTables, EveryCardKeyHasExactlyOneRecord) {
  const std::vector<std::string> keys = {
      // The hero roster.
      "HeroCard_Tovrin_Orlune", "HeroCard_Drossel_Ismere", "HeroCard_Stavik_Brakka", "HeroCard_Ruvvet_Pyrelle",
      "HeroCard_Ambrel_Gulvane", "HeroCard_Nessim_Duvessa", "HeroCard_Fentrel_Umbrin", "HeroCard_Quillon",
      // The four skill heroes outside the roster: healer, stunner, guard object, skill weapon.
      "HeroCard_Sorrel_Pellory", "HeroCard_Corvin_Velsha", "HeroCard_Brindle_Eskavel", "HeroCard_Harrow_Rudmar",
      // The champion's two forms.
      "SpecialHero_Halvra_一阶段", "SpecialHero_Halvra_二阶段",
      // The weapon cards.
      "WeaponCard_太刀", "WeaponCard_长剑", "WeaponCard_阔刀", "WeaponCard_火铳", "WeaponCard_Volkan",
      "WeaponCard_Garrow"};
  // Equal first and last matches mean exactly one record for the key. A null first match ends the
  // test, because the later comparison would also hold for two null pointers.
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const CardData* first = tables.cardData.FindFirstByName(key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, tables.cardData.FindLastByName(key)) << "duplicate card key";
  }
  // The keys above are distinct and each has matched one record, so equal counts leave no room for
  // a record outside the list. A new card therefore needs its key added here too.
  EXPECT_EQ(tables.cardData.cardDatas.size(), keys.size()) << "a card nobody asks for";
}

TEST_F(ContentTables, CardsAreSane) {
  std::set<std::string> ids;
  for (const CardData& card : tables.cardData.cardDatas) {
    SCOPED_TRACE(card.Name);
    // insert reports false in `second` when the id is already in the set, which catches a repeated
    // id wherever the two rows stand.
    EXPECT_TRUE(ids.insert(card.Id).second) << "duplicate id";
    EXPECT_GE(card.Cost_Summon, 0);
    EXPECT_GE(card.Cost_LevelUp, 0);
    EXPECT_GE(card.Cost_GetSkill, 0);
    EXPECT_GE(card.CardCd, 0);
    EXPECT_GE(card.SkillCd, 0);
    // A bought skill must be ready at once: the level-up panel sets the cooldown clock to 99.
    EXPECT_LE(card.SkillCd, 99);
    const bool isHero = card.Name.rfind("HeroCard_", 0) == 0 || card.Name.rfind("SpecialHero_", 0) == 0;
    if (isHero) {
      EXPECT_GT(card.Hp, 0);
    }
    // Prices are whole suns.
    if (card.Name.rfind("HeroCard_", 0) == 0 || card.Name.rfind("WeaponCard_", 0) == 0) {
      EXPECT_GT(card.Cost_Summon, 0);
      // A price of 50 leaves no remainder and passes, while 60 leaves 10 and fails. The
      // SpecialHero_ forms are left out of both price checks, so they may cost 0.
      EXPECT_EQ(card.Cost_Summon % 25, 0);
    }
  }
}

TEST_F(ContentTables, OneShotHeroesDieOfTheirOwnBlow) {
  for (const char* key : {"HeroCard_Ruvvet_Pyrelle", "HeroCard_Fentrel_Umbrin"}) {
    SCOPED_TRACE(key);
    const CardData* card = tables.cardData.FindLastByName(key);
    ASSERT_NE(card, nullptr);
    // The fraction of Atk is dropped before the comparison: with Atk 1800.5, Hp 1800 passes but Hp
    // 1800.5 fails.
    EXPECT_LE(card->Hp, std::trunc(card->Atk));
    // Strong enough to finish the toughest enemy in one blow.
    for (const EnemyData& enemy : tables.enemyData.enemyDatas) EXPECT_GE(card->Atk, enemy.health);
  }
}

TEST_F(ContentTables, EveryEnemyKeyHasExactlyOneRecord) {
  const std::vector<std::string> keys = {"Enemy_Fizzlet", "Enemy_Grindle", "Enemy_Pruddle", "Enemy_Thornvale",
                                         "Enemy_Crestmaw"};
  // The row count matches the number of distinct keys, so once each key below is found, no row can
  // be a duplicate or carry an unknown name.
  ASSERT_EQ(tables.enemyData.enemyDatas.size(), keys.size());
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const EnemyData* enemy = tables.enemyData.FindByName(key);
    ASSERT_NE(enemy, nullptr);
    EXPECT_GT(enemy->health, 0);
    EXPECT_GT(enemy->attack, 0);
    EXPECT_GT(enemy->moveSpeed, 0);
    EXPECT_GT(enemy->attackScore, 0);
  }
}

TEST_F(ContentTables, EveryWeaponKindHasExactlyOneRecord) {
  ASSERT_EQ(tables.weaponData.weaponDatas.size(), static_cast<size_t>(kWeaponTypeCount));
  for (int i = 0; i < kWeaponTypeCount; ++i) {
    const auto type = static_cast<WeaponType>(i);
    SCOPED_TRACE(std::string(WeaponTypeName(type)));
    const WeaponData* weapon = tables.weaponData.FindByType(type);
    ASSERT_NE(weapon, nullptr);
    // Comparing addresses ties each kind to its row: the kind with value 3 must sit at index 3.
    // Reordering the rows fails here even when every kind is present.
    EXPECT_EQ(weapon, &tables.weaponData.weaponDatas[static_cast<size_t>(i)]) << "one record per kind, in order";
    EXPECT_GE(weapon->moveSpeed, 0);
  }
  // Movers and the homing bullet (whose speed is its flight time) need a positive speed.
  for (WeaponType moving :
       {WeaponType::weapon_Melee_长剑, WeaponType::weapon_LongRange_火铳, WeaponType::weapon_LongRange_Volkan}) {
    // The pointer is used without a null check because the loop above has already ended the test
    // if a kind had no record.
    EXPECT_GT(tables.weaponData.FindByType(moving)->moveSpeed, 0);
  }
}

TEST_F(ContentTables, HeroTableCoversTheHeroCards) {
  // Both sides are sets of names, so row order and repeated names don't matter; a hero missing
  // from either table does. The SpecialHero_ cards are not expected in the hero table.
  std::set<std::string> heroCards;
  for (const CardData& card : tables.cardData.cardDatas)
    if (card.Name.rfind("HeroCard_", 0) == 0) heroCards.insert(card.Name);
  std::set<std::string> heroes;
  for (const HeroData& hero : tables.heroData.heroDatas) heroes.insert(hero.name);
  EXPECT_EQ(heroes, heroCards);
}

TEST_F(ContentTables, LevelPacingIsPlayableAndRisesSteadily) {
  // The fewest spawn points a battle scene may have: every batch must find distinct rows.
  constexpr int kFewestRows = 5;
  const auto& rows = tables.gameLevelData.gameLevalDatas;
  ASSERT_GE(rows.size(), 14u);
  // Starting from zero lets the first level pass the comparison whatever its positive rate is.
  double previousRate = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const GameLevalData& row = rows[i];
    SCOPED_TRACE("level row " + row.id);
    // Levels are numbered 1..N in order, so the generator's fall-back finds the last row.
    EXPECT_EQ(row.name, static_cast<int>(i) + 1);
    // The lookup must return this very row. If two rows carried the same level number, the second
    // would get the first one's address and fail.
    EXPECT_EQ(tables.gameLevelData.FindByLevel(row.name), &row);
    EXPECT_GT(row.totalGenratedNumber, 0);
    EXPECT_GT(row.minTime, 0);
    EXPECT_LE(row.minTime, row.maxTime);
    EXPECT_GE(row.minGenratedNumber, 1);
    EXPECT_LT(row.minGenratedNumber, row.maxGenratedNumber);
    // The upper batch limit is exclusive, so the largest batch is one less than the column says. A
    // value of 6 gives at most 5 enemies, which just fits the 5 rows; 7 would not.
    EXPECT_LE(row.maxGenratedNumber - 1, kFewestRows);
    EXPECT_GE(row.waiteTime, 0);
    EXPECT_GT(row.minGenerateSun, 0);
    EXPECT_LE(row.minGenerateSun, row.maxGenerateSun);
    const float weights = row.enemyType_Fizzlet + row.enemyType_Grindle + row.enemyType_Pruddle +
                          row.enemyType_Crestmaw + row.enemyType_Thornvale;
    // The five weights are percentages and must add up to 100; the float comparison tolerates
    // rounding in the sum.
    EXPECT_FLOAT_EQ(weights, 100.0f);
    // Enemies per second never drop from one level to the next.
    const double batch = (row.minGenratedNumber + row.maxGenratedNumber - 1) / 2.0;
    // Mean batch size divided by mean interval. Limits 1 and 3 give batches of 1 or 2, so 1.5 on
    // average; times 4 and 8 average 6 seconds, which makes 0.25 enemies per second.
    const double rate = batch / ((row.minTime + row.maxTime) / 2.0);
    EXPECT_GE(rate, previousRate);
    previousRate = rate;
    if (i > 0) {
      EXPECT_GE(row.totalGenratedNumber, rows[i - 1].totalGenratedNumber);
      EXPECT_GE(row.minGenerateSun, rows[i - 1].minGenerateSun) << "sky suns never come faster later";
    }
  }
  // The opening level is gentle: ordinary enemies only, one at a time.
  EXPECT_EQ(rows[0].enemyType_Fizzlet, 100.0f);
  // With the exclusive limit at 2 and a minimum of at least 1, each batch is exactly one enemy.
  EXPECT_EQ(rows[0].maxGenratedNumber, 2);
}

TEST_F(ContentTables, CheckTablesAcceptsTheShippedFiles) {
  // The process id keeps test runs that overlap on one machine out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("embervale_content_tables_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const std::string& path : eng::Embedded::List("data/")) {
    // The length is tested first because size() - 4 is unsigned and would wrap round for a shorter
    // path.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".csv") continue;
    const auto bytes = eng::Embedded::Find(path);
    ASSERT_TRUE(bytes.has_value());
    // Only the file name is kept, so all tables land side by side in one directory. Binary mode
    // writes the bytes unchanged, and the temporary stream is closed at the end of the statement,
    // before CheckTables opens the files.
    std::ofstream(dir / std::filesystem::path(path).filename(), std::ios::binary) << *bytes;
  }
  std::ostringstream out;
  EXPECT_EQ(CheckTables(dir.string(), out), 0) << out.str();
  EXPECT_NE(out.str().find("CardData.csv: 20 records"), std::string::npos) << out.str();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
