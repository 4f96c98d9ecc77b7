/*
 * Tests the data side of a hero: which card record it takes, how BeHit lowers its health and when
 * that leads to Die. OriginalCardData keeps the record as loaded, while CurrentCardData is the
 * copy that hits change. BeHit works at once, so most tests read the result without running a
 * frame, before the hero's own per-frame health limits can alter it.
 */
#include <gtest/gtest.h>

#include "HeroTestKit.h"
#include "game/data/GameTables.h"
#include "game/data/SOData_CardData.h"
#include "game/hero/HeroKeys.h"

namespace herotest {
namespace {

class DataControllerTest : public HeroFixture {};

TEST_F(DataControllerTest, HitCostsDependOnKindAndAttributeLevel) {
  struct Case {
    const char* key;
    bool attribute;
    float damage;
    float lost;
  };
  const Case cases[] = {
      {kWall, true, 10, 5},  // the wall's attribute level: each hit costs half its damage
      {kWall, false, 10, 10},   {kWall, true, 3000, 1500},  // more than its 2000 Hp, and it still stands
      {kShooter, true, 10, 10},                             // the rule belongs to the wall alone
      {kWall, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.attribute ? " levelled" : ""));
    // A new world for each case, so the health read below is that of an untouched hero.
    Restart();
    game::Controller_Hero* hero = Hero(c.key, {-2, 0});
    hero->IsLevel_Attribute = c.attribute;
    float before = Data(hero).CurrentCardData.Hp;
    Data(hero).BeHit(c.damage);
    EXPECT_FLOAT_EQ(before - Data(hero).CurrentCardData.Hp, c.lost);
    EXPECT_NE(hero->state, State_Easy::Die);
  }
}

TEST_F(DataControllerTest, ReachingZeroDiesAndLaterHitsStillLowerHealth) {
  game::Controller_Hero* hero = Hero(kShooter, {-2, 0});
  // 300 - 299 leaves 1 and the hero lives; one more point makes exactly 0, which already counts as
  // dead.
  Data(hero).BeHit(299);
  EXPECT_EQ(hero->state, State_Easy::Idle);
  Data(hero).BeHit(1);
  EXPECT_EQ(hero->state, State_Easy::Die);
  Data(hero).BeHit(50);
  // The value is -50 and not the -0.5 floor because no frame has run since the hit.
  EXPECT_FLOAT_EQ(Data(hero).CurrentCardData.Hp, -50);
  EXPECT_EQ(hero->state, State_Easy::Die);
}

TEST_F(DataControllerTest, ChampionPhasesNeverDieOfHits) {
  for (const char* key : {"SpecialHero_Halvra_一阶段", "SpecialHero_Halvra_二阶段"}) {
    SCOPED_TRACE(key);
    Restart();
    eng::GameObject* g = eng::GameObject::Create("Halvra");
    auto* data = g->AddComponent<game::DataController>();
    auto* controller = g->AddComponent<game::Controller_Hero>();  // would take a Die request
    game::CardData record;
    record.Name = key;
    // 100 - 500 = -400: the hit is taken in full and only the change to Die is left out. The
    // record's Name is what marks the phase here, as the object has the same name both times.
    record.Hp = 100;
    data->SetData(record);
    data->BeHit(500);
    EXPECT_FLOAT_EQ(data->CurrentCardData.Hp, -400);
    EXPECT_NE(controller->state, State_Easy::Die);
  }
}

TEST_F(DataControllerTest, ChampionPicksItsPhaseRecordAndTheLastDuplicateWins) {
  game::SOData_CardData table;
  game::CardData one;
  one.Name = "SpecialHero_Halvra_一阶段";
  one.Hp = 1;
  game::CardData two = one;
  two.Name = "SpecialHero_Halvra_二阶段";
  two.Hp = 2;
  game::CardData oneAgain = one;
  oneAgain.Hp = 3;
  // The first-phase record appears twice, with Hp 1 and Hp 3. The search does not stop at the
  // first match, so the later 3 replaces the 1, and with both flags set the result is 3 as well.
  table.cardDatas = {one, two, oneAgain};
  struct Case {
    bool first, second;
    float hp;
  };
  for (const Case& c : {Case{true, false, 3}, Case{false, true, 2}, Case{true, true, 3}}) {
    SCOPED_TRACE(testing::Message() << c.first << c.second);
    eng::GameObject* g = eng::GameObject::Create("Halvra");
    auto* data = g->AddComponent<game::DataController>();
    data->cardData = &table;
    data->IsFristState = c.first;
    data->IsSecondState = c.second;
    // Called by hand because no frame is run here; it has to fill both the live and the original
    // record.
    data->InitializeCardData();
    EXPECT_FLOAT_EQ(data->CurrentCardData.Hp, c.hp);
    EXPECT_FLOAT_EQ(data->OriginalCardData.Hp, c.hp);
  }
}

TEST_F(DataControllerTest, LiveStatsAreAPrivateCopyOfTheRecord) {
  game::Controller_Hero* a = Hero(kShooter, {-2, 0});
  game::Controller_Hero* b = Hero(kShooter, {-1, 0});
  Data(a).BeHit(100);
  // The hit lowers a's live health only. If records were shared, b or the original would show 200.
  EXPECT_FLOAT_EQ(Data(a).OriginalCardData.Hp, 300);
  EXPECT_FLOAT_EQ(Data(b).CurrentCardData.Hp, 300);
  EXPECT_EQ(Data(a).CurrentCardData.Name, kShooter);
}

TEST_F(DataControllerTest, AKeyWithoutACardRecordIsReportedAndTheHeroStandsEmpty) {
  // Registers a complete hero whose name has no entry in the card table, so the lookup is the only
  // thing that can fail.
  eng::Resources::AddPrefab("Prefabs/Hero/HeroCard_Unlisted", [](eng::GameObject& root) {
    root.AddComponent<game::DataController>();
    auto* hero = root.AddComponent<game::Controller_Hero>();
    hero->SetHeroName("HeroCard_Unlisted");
    hero->cardData = &game::GameTables::Get().cardData;
  });
  game::Controller_Hero* hero = Hero("HeroCard_Unlisted", {-2, 0});
  EXPECT_EQ(CountLogs(eng::LogType::Error), 1);
  EXPECT_TRUE(Data(hero).CurrentCardData.Name.empty());
  Frames(3);
  // A NaN would fail this comparison too, so it also guards the length worked out from an empty
  // record.
  EXPECT_FLOAT_EQ(hero->healthBarLength, 0);
}

}  // namespace
}  // namespace herotest
