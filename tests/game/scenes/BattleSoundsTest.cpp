// Every press and drop of the battle answers with a sound in the frame it happens: a card
// picked up, a sun picked up, a weapon taken, and a weapon refused, which also shows its mark
// over the hero and costs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/sun/SunContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/HeroWeaponLook.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "support/BattleFixture.h"

namespace {

class BattleSoundsTest : public testsupport::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Run("scene GamePlay\nframes 2\nsun 5000\n");
  }
  static bool Heard(const std::string& clip) {
    std::vector<std::string> started = game::AudioManager::Instance()->SFXStartedThisFrame();
    return std::find(started.begin(), started.end(), clip) != started.end();
  }
  static eng::GameObject* HeroOn(int row, int col) {
    game::PlacementGrid* cell = game::PlacementGridManager::Instance()->FindCell(row, col);
    return cell ? cell->CurrentHero.Get() : nullptr;
  }
};

TEST_F(BattleSoundsTest, PickingUpACardOrASunIsHeardAtOnce) {
  Run("hover HeroCard_Stavik_Brakka\nframes 1\npress\nframes 1\n");
  EXPECT_TRUE(Heard("选择卡牌.mp3"));
  Run("release\nframes 2\n");

  // A sun resting on the field, pressed: heard on the press, not again on a second press
  // while it flies.
  eng::GameObject* g = game::ObjectPoolManager::Release(content::SkySunPrefab(), {0.5f, 0, -5});
  auto* sun = g->GetComponent<game::Controller_Sun>();
  sun->currentY = 1;  // already below its rest height: it does not fall
  Run("frames 2\npointer 0.5 0\nframes 1\npress\nframes 1\n");
  ASSERT_TRUE(sun->isMoving);
  EXPECT_TRUE(Heard("收集阳光.mp3"));
  Run("release\nframes 1\n");
  sun->OnPointerDown();
  EXPECT_FALSE(Heard("收集阳光.mp3"));
}

TEST_F(BattleSoundsTest, AWeaponCardIsHeardTakenOrRefusedAndARefusalIsShown) {
  struct Case {
    const char* kind;
    bool takes;
  };
  const Case cases[] = {{"HeroCard_Stavik_Brakka", true},   {"HeroCard_Drossel_Ismere", true},
                        {"HeroCard_Tovrin_Orlune", false},  {"HeroCard_Fentrel_Umbrin", false},
                        {"HeroCard_Ruvvet_Pyrelle", false}, {"HeroCard_Quillon", false}};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh battle for each: the weapon card's cooldown would block the next drop.
    Run("scene GamePlay\nframes 2\nsun 5000\n");
    game::GameManager* gm = game::GameManager::Instance();
    Run(std::string("hero ") + c.kind + " " + std::to_string(row % 6) + " 3\nframes 2\n");
    eng::GameObject* hero = HeroOn(row % 6, 3);
    ASSERT_NE(hero, nullptr);
    auto* look = hero->GetComponent<game::HeroWeaponLook>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->refusedMark.Get(), nullptr);
    EXPECT_FALSE(look->refusedMark->activeSelf());

    Run("hover WeaponCard_长剑\npress\nframes 2\ncell " + std::to_string(row % 6) +
        " 3\nframes 2\nrelease\nframes 1\n");
    EXPECT_EQ(Heard("装备武器.mp3"), c.takes);
    EXPECT_EQ(Heard("无法装备.mp3"), !c.takes);
    EXPECT_EQ(look->refusedMark->activeSelf(), !c.takes);
    EXPECT_EQ(gm->CurrentSunValue(), c.takes ? 5000 - 100 : 5000) << "a refused card costs nothing";
    EXPECT_FALSE(gm->selectCardName.has_value());
    // The mark goes by itself.
    Run("seconds 1.2\n");
    EXPECT_FALSE(look->refusedMark->activeSelf());
    ++row;
  }
}

}  // namespace
