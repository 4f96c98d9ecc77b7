// The battle screen's pointer as a player meets it: a press on a hero's panel stays with the
// panel even where another hero stands behind it, and a card dropped where a sun lies goes
// to the cell or hero under the pointer while the sun waits to be picked up.
#include <gtest/gtest.h>

#include <string>

#include "content/sun/SunContent.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/HeroLevelUp.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "support/BattleFixture.h"

namespace {

class BattleScreenInputTest : public testsupport::BattleFixture {
 protected:
  static game::PlacementGrid* Cell(int row, int col) {
    return game::PlacementGridManager::Instance()->FindCell(row, col);
  }
  static game::Controller_Hero* HeroOn(int row, int col) {
    game::PlacementGrid* cell = Cell(row, col);
    return cell && cell->CurrentHero ? cell->CurrentHero->GetComponent<game::Controller_Hero>() : nullptr;
  }
  static game::HeroLevelUp* PanelOf(game::Controller_Hero* hero) {
    eng::Transform* canvas = hero->transform().Find("Canvas");
    return canvas ? canvas->gameObject().GetComponent<game::HeroLevelUp>() : nullptr;
  }
  // Puts the pointer on a world point.
  void PointAt(eng::Vector3 world) { Run("pointer " + std::to_string(world.x) + " " + std::to_string(world.y) + "\n"); }
  // A sky sun resting on a field point, in front of the heroes as the sky drops them.
  static game::Controller_Sun* LaySun(eng::Vector3 at) {
    eng::GameObject* g = game::ObjectPoolManager::Release(content::SkySunPrefab(), {at.x, at.y, -5});
    auto* sun = g ? g->GetComponent<game::Controller_Sun>() : nullptr;
    if (sun) sun->currentY = at.y + 1;  // already below its rest height: it does not fall
    return sun;
  }
};

TEST_F(BattleScreenInputTest, APanelPressNeverReachesTheHeroBehindThePanel) {
  // The panel spans three columns of the row above its hero; the hero behind stands under
  // the button pressed.
  struct Case {
    const char* button;
    int behindCol;
    bool game::Controller_Hero::*bought;  // null: the removal button
  };
  const Case cases[] = {{"Button_获取技能", 1, &game::Controller_Hero::IsLevel_Skill},
                        {"Button_升级属性", 2, &game::Controller_Hero::IsLevel_Attribute},
                        {"Button_移除", 3, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Run("scene GamePlay\nframes 2\nhero HeroCard_Drossel_Ismere 3 2\nhero HeroCard_Stavik_Brakka 4 " +
        std::to_string(c.behindCol) + "\nframes 2\n");
    game::GameManager* gm = game::GameManager::Instance();
    gm->SetCurrentSunValue(1000);
    game::Controller_Hero* front = HeroOn(3, 2);
    game::Controller_Hero* behind = HeroOn(4, c.behindCol);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(behind, nullptr);

    // Open the front hero's panel by pressing the hero.
    PointAt(front->transform().position() + eng::Vector3{0, 0.2f, 0});
    Run("frames 1\npress\nframes 1\nrelease\nframes 2\n");
    ASSERT_TRUE(PanelOf(front)->IsShown());

    // The button lies over the hero behind: the press would reach it if the panel let it.
    Run(std::string("hover ") + c.button + "\nframes 1\n");
    eng::Vector2 screen = eng::Input::mousePosition();
    eng::Vector3 world = eng::Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    ASSERT_TRUE(behind->GetComponent<eng::BoxCollider2D>()->OverlapPoint({world.x, world.y}));
    int sun = gm->CurrentSunValue();
    Run("press\nframes 1\nrelease\nframes 2\n");

    EXPECT_FALSE(PanelOf(behind)->IsShown()) << "a second panel opened";
    EXPECT_FALSE(behind->IsLevel_Attribute);
    EXPECT_FALSE(behind->IsLevel_Skill);
    ASSERT_EQ(HeroOn(4, c.behindCol), behind);
    if (c.bought) {
      ASSERT_EQ(HeroOn(3, 2), front);
      EXPECT_TRUE(front->*c.bought);
      EXPECT_LT(gm->CurrentSunValue(), sun);
    } else {
      EXPECT_EQ(HeroOn(3, 2), nullptr) << "the removal button removes the panel's own hero";
      EXPECT_EQ(gm->CurrentSunValue(), sun);
    }
    // A second press on the same spot, the panel gone, is a press on the hero now in view.
    sun = gm->CurrentSunValue();
    Run("press\nframes 1\nrelease\nframes 2\n");
    EXPECT_TRUE(PanelOf(behind)->IsShown());
    EXPECT_EQ(gm->CurrentSunValue(), sun);
  }
}

TEST_F(BattleScreenInputTest, ACardDroppedWhereASunLiesGoesBelowItAndTheSunStaysCollectable) {
  struct Case {
    const char* card;
    bool onHero;  // a weapon card dropped on a standing hero, else a hero card on a free cell
  };
  const Case cases[] = {{"HeroCard_Stavik_Brakka", false}, {"WeaponCard_长剑", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Run("scene GamePlay\nframes 2\n");
    // The wall, which swings what it is given (the sun producer has no attack to take a weapon).
    if (c.onHero) Run("hero HeroCard_Stavik_Brakka 2 4\nframes 2\n");
    game::GameManager* gm = game::GameManager::Instance();
    gm->SetCurrentSunValue(300);
    game::PlacementGrid* cell = Cell(2, 4);
    // On a hero the sun lies over its body, where the drop is aimed.
    eng::Vector3 at =
        c.onHero ? HeroOn(2, 4)->transform().position() + eng::Vector3{0, 0.2f, 0} : cell->transform().position();
    game::Controller_Sun* sun = LaySun({at.x, at.y, 0});
    ASSERT_NE(sun, nullptr);
    Run("frames 2\n");
    PointAt(at);
    Run("frames 1\n");
    ASSERT_EQ(eng::PointerEvents::hovered(), &sun->gameObject()) << "the sun lies on top";

    Run(std::string("hover ") + c.card + "\npress\nframes 2\n");
    PointAt(at);
    Run("frames 2\nrelease\nframes 2\n");
    if (c.onHero) {
      EXPECT_EQ(eng::Driver::Dump()["heroes"][0]["weapon"], "weapon_Melee_长剑");
    } else {
      ASSERT_NE(HeroOn(2, 4), nullptr);
      EXPECT_EQ(HeroOn(2, 4)->HeroName, c.card);
    }
    int paid = gm->CurrentSunValue();
    EXPECT_LT(paid, 300);
    EXPECT_TRUE(sun->gameObject().activeSelf());
    EXPECT_FALSE(sun->isMoving);

    // Still where it lay, the sun is picked up by a press and pays on arrival.
    Run("press\nframes 1\nrelease\nframes 1\n");
    EXPECT_TRUE(sun->isMoving);
    Run("seconds 3\n");
    EXPECT_FALSE(sun->gameObject().activeSelf());
    EXPECT_EQ(gm->CurrentSunValue(), paid + game::Controller_Sun::kSunValue);
    if (c.onHero) {
      EXPECT_FALSE(PanelOf(HeroOn(2, 4))->IsShown()) << "the press was the sun's";
    }
  }
}

}  // namespace
