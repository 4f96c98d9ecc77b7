#include <gtest/gtest.h>

#include "SkillTestKit.h"
#include "engine/render/SortingGroup.h"
#include "game/skill/HeroSkillEvent_Stavik_Brakka.h"

namespace skilltest {
namespace {

using herotest::kWall;
using Wall = game::HeroSkillEvent_Stavik_Brakka;

class WallSkillTest : public SkillFixture {};

TEST_F(WallSkillTest, ItsShieldShowsJustAboveItForTheSkillDurationOfEachUse) {
  game::Controller_Hero* wall = Hero(kWall, {-3, 0});
  wall->SetSpineSortingLayer("Plant_2", 4);
  Buy(wall);
  auto& skill = SkillOf<Wall>(wall);
  Frames(1);
  EXPECT_EQ(skill._sortingGroup->sortingLayerName, "Plant_2");
  EXPECT_EQ(skill._sortingGroup->sortingOrder, 5);
  eng::GameObject* shield = skill.skillObject_Stavik_Brakka.Get();
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120))
        << "the wall itself is always around it, so it is ready once its cooldown has passed";
    int shown = eng::Time::frameCount;
    EXPECT_TRUE(shield->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !shield->activeSelf(); }, 600));
    EXPECT_NEAR(eng::Time::frameCount - shown, 8 * 60, 1) << "the card's SkillDuration";
    EXPECT_EQ(skill.skillState, SkillState::InCD);
    EXPECT_TRUE(skill.heroList.empty());
    skill.CurrentSkillCD = 99;  // skip the 30 s cooldown to the next use
  }
}

}  // namespace
}  // namespace skilltest
