/*
 * Covers weapon cards dropped on placed heroes, from the card's key to the hit on an enemy. A drop
 * either replaces the weapon, adapts the detection ray, charges the sun and starts the card's
 * cooldown, or leaves all of these alone; in both cases the drag ends. The tests compare these
 * effects for heroes that accept weapons and heroes that refuse them. The last test sets a weapon
 * directly and checks that a homing shooter still fires its own kind of bolt.
 */
#include <gtest/gtest.h>

#include "HeroTestKit.h"
#include "game/hero/HeroSwitchWeapon.h"
#include "game/ui/UI_CardInformation.h"

namespace herotest {
namespace {

class HeroSwitchWeaponTest : public HeroFixture {
 protected:
  // Drags a card from the bar and lets it go over a world point.
  void DropCardAt(game::UI_CardInformation* card, eng::Vector2 at) {
    // The pointer is put on the target first and does not move again, so the release falls on that
    // point.
    PointAt(at);
    Frames(1);
    PressCard(card);
    Release();
  }
};

TEST_F(HeroSwitchWeaponTest, WeaponCardKeysMapToTheirWeapons) {
  struct Case {
    const char* key;
    std::optional<WeaponType> weapon;
  };
  // Only the six weapon cards give a weapon. Fists have no card, a hero's key is no weapon card,
  // and letter case counts.
  const Case cases[] = {
      {"WeaponCard_太刀", WeaponType::weapon_Melee_太刀},
      {"WeaponCard_长剑", WeaponType::weapon_Melee_长剑},
      {"WeaponCard_阔刀", WeaponType::weapon_Melee_阔刀},
      {"WeaponCard_火铳", WeaponType::weapon_LongRange_火铳},
      {"WeaponCard_Volkan", WeaponType::weapon_LongRange_Volkan},
      {"WeaponCard_Garrow", WeaponType::weapon_LongRange_Garrow},
      {"WeaponCard_拳", std::nullopt},
      {kShooter, std::nullopt},
      {"weaponcard_太刀", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(game::HeroSwitchWeapon::WeaponOfCard(c.key), c.weapon);
  }
}

TEST_F(HeroSwitchWeaponTest, ADroppedWeaponCardReplacesTheWeaponAndIsCharged) {
  gm->SetCurrentSunValue(500);
  game::Controller_Hero* hero = Hero(kShooter, {-2, 0});
  // Shorter than the blade's own reach of 1.2, so the ray has to end up at 1.1, the smaller of the
  // two.
  hero->attack_Range = 1.1f;
  game::UI_CardInformation* card = MakeCard("WeaponCard_太刀", 75, 15);
  Frames(1);
  ASSERT_EQ(hero->weapon, WeaponType::weapon_LongRange_Volkan);
  DropCardAt(card, {-2, 0.1f});
  EXPECT_EQ(hero->weapon, WeaponType::weapon_Melee_太刀);
  EXPECT_FLOAT_EQ(Part<game::HeroAttackRaycastDetection>(hero).rayDistance, 1.1f) << "the ray is the hero's range now";
  // The card costs 75 and is paid when it is dropped: 500 - 75 = 425.
  EXPECT_EQ(gm->currentSunValue, 425);
  EXPECT_TRUE(card->IsCoolingDown());
  EXPECT_FALSE(gm->selectCardName);
  EXPECT_FALSE(Dragging());
}

TEST_F(HeroSwitchWeaponTest, AMeleeCardSwingsOnlyAtWhatTheWeaponReaches) {
  struct Case {
    const char* hero;
    const char* card;
    float ray;    // the ray after the card
    float reach;  // how far in front of the hero an enemy's near side may be and still be hit
  };
  // For melee weapons the ray becomes the smaller of the hero's range and the weapon's. The
  // shooter's 9 shrinks to 2 with the 长剑, while the wall hero's 1.2 stays 1.2 with the same card.
  const Case cases[] = {
      {kShooter, "WeaponCard_太刀", 1.2f, 1.18f},  // attack range 9, the blade 1.2
      {kLobber, "WeaponCard_太刀", 1.2f, 1.18f},  {kShooter, "WeaponCard_长剑", 2, 1.98f},
      {kShooter, "WeaponCard_阔刀", 1.5f, 1.03f},  // the broadsword looks with its box, which ends 1.05 ahead
      {kWall, "WeaponCard_长剑", 1.2f, 1.18f},     // a range shorter than the weapon's stays
      {kShooter, "WeaponCard_火铳", 9, 4},         // long-range weapons keep the hero's range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " with " + c.card);
    Restart();
    gm->SetCurrentSunValue(500);
    game::Controller_Hero* hero = Hero(c.hero, {-3, 0});
    game::UI_CardInformation* card = MakeCard(c.card, 75, 15);
    Frames(1);
    DropCardAt(card, {-3, 0.1f});
    ASSERT_EQ(hero->weapon, game::HeroSwitchWeapon::WeaponOfCard(c.card));
    EXPECT_FLOAT_EQ(Part<game::HeroAttackRaycastDetection>(hero).rayDistance, c.ray);
    PointAt({-6, 3});  // off the hero, so that no press opens its panel
    // An enemy beyond the ray is not swung at.
    game::Controller_Enemy* far = Dummy({-3 + c.ray + 0.6f, 0.35f});
    Frames(60);
    EXPECT_NE(hero->state, State_Easy::Attack);
    EXPECT_FLOAT_EQ(far->EnemyCurrentHealth, 100);
    // One at the edge of what the weapon reaches is swung at and hit.
    eng::Object::Destroy(&far->gameObject());
    // Adding the half width of 0.25 puts the near side exactly at the reach: for 1.18 the centre
    // is at -1.57. The large health keeps the dummy alive under repeated hits, so reading it in
    // the condition stays valid.
    game::Controller_Enemy* near = Dummy({-3 + c.reach + 0.25f, 0.35f}, 0, 10000);
    EXPECT_TRUE(FramesUntil([&] { return near->EnemyCurrentHealth < 10000; }, 240));
  }
}

TEST_F(HeroSwitchWeaponTest, QuillonRefusesWeaponCards) {
  gm->SetCurrentSunValue(500);
  game::Controller_Hero* hero = Hero(kQuillon, {-2, 0});
  game::UI_CardInformation* card = MakeCard("WeaponCard_火铳", 100, 15);
  Frames(1);
  WeaponType before = hero->weapon;
  DropCardAt(card, {-2, 0.1f});
  EXPECT_EQ(hero->weapon, before);
  // The ray keeps its old length, so the refusal comes before anything on the hero is touched.
  EXPECT_FLOAT_EQ(Part<game::HeroAttackRaycastDetection>(hero).rayDistance, 10);
  EXPECT_EQ(gm->currentSunValue, 500);
  EXPECT_FALSE(card->IsCoolingDown());
  EXPECT_FALSE(Dragging()) << "the drag preview still drops the selection";
}

TEST_F(HeroSwitchWeaponTest, HeroesWithoutAnAttackAnimationRefuseWeaponCards) {
  struct Case {
    const char* hero;
    bool takes;
  };
  const Case cases[] = {{kSun, false},     {kExploder, false}, {kCrusher, false},
                        {kQuillon, false}, {kShooter, true},   {kWall, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    Restart();
    gm->SetCurrentSunValue(500);
    game::Controller_Hero* hero = Hero(c.hero, {-2, 0});
    game::UI_CardInformation* card = MakeCard("WeaponCard_阔刀", 125, 20);
    Frames(1);
    WeaponType before = hero->weapon;
    DropCardAt(card, {-2, 0.1f});
    // A hero that refuses keeps whatever weapon it had, its player keeps all 500 sun, and the card
    // does not cool down. Otherwise 500 - 125 leaves 375.
    EXPECT_EQ(hero->weapon, c.takes ? WeaponType::weapon_Melee_阔刀 : before);
    EXPECT_EQ(gm->currentSunValue, c.takes ? 375 : 500);
    EXPECT_EQ(card->IsCoolingDown(), c.takes);
    EXPECT_FALSE(Dragging());
    // The rest concerns only the heroes that refused the card; one that took it is meant to
    // attack.
    if (c.takes) continue;
    // With an enemy in front it does not stand in Attack doing nothing.
    Dummy({-1.5f, 0.35f});
    Frames(30);
    EXPECT_NE(hero->state, State_Easy::Attack);
  }
}

TEST_F(HeroSwitchWeaponTest, AHeroCardOverAPlacedHeroDoesNothing) {
  gm->SetCurrentSunValue(500);
  game::PlacementGrid* cell = MakeCell(0, 0, {-2, 0});
  game::Controller_Hero* hero = Hero(kWall, {-2, -0.2f}, 0, cell);
  game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 5);
  Frames(1);
  DropCardAt(card, {-2, 0});
  EXPECT_EQ(hero->weapon, WeaponType::weapon_Melee_拳);
  EXPECT_EQ(gm->currentSunValue, 500);
  // No second hero may be built, not even one that is dropped again at once, so the count of
  // created dummies is checked as well as the cell.
  EXPECT_EQ(testsupport::DummyHero::created, 0);
  EXPECT_EQ(cell->CurrentHero.Get(), &hero->gameObject());
}

TEST_F(HeroSwitchWeaponTest, AHomingShooterWithAnotherWeaponStillFiresHomingBolts) {
  game::Controller_Hero* hero = Hero(kHoming, {-3, 0});
  hero->weapon = WeaponType::weapon_Melee_阔刀;
  game::Controller_Enemy* enemy = Dummy({-1, 0});
  Frames(1);
  // With detection running, its own search could overwrite the target list that is filled by hand
  // on the next line.
  Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
  Data(hero).targetList = {eng::Ref<eng::GameObject>(&enemy->gameObject())};
  // Called directly in place of the animation's event, so exactly one attack happens and exactly
  // one shot is expected.
  hero->AttackEvent();
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  // The bolt carries the long-range type even though the hero holds the broadsword: the homing
  // rule wins over the weapon field.
  EXPECT_EQ(shots[0]->weaponType, WeaponType::weapon_LongRange_Volkan);
  EXPECT_TRUE(shots[0]->IsAttack_Nessim_Duvessa);
}

}  // namespace
}  // namespace herotest
