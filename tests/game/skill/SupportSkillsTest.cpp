/*
 * Checks two support skills from being bought to the end of their effect: a shield shown for a
 * fixed time, and a heal that waits for a hurt hero and then pays out in ticks. Progress is
 * followed through the skill state, which goes from detection to skill time to cooldown, and
 * durations are measured in frames at 60 to the second. The heal tests change health directly
 * through the reference that Hp returns. They show that heroes are gathered while the skill is
 * looking, and that the list is fixed once it has fired.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SkillTestKit.h"
#include "engine/render/SortingGroup.h"
#include "game/skill/HeroSkillEvent_Pellory.h"
#include "game/skill/HeroSkillEvent_Stavik_Brakka.h"

namespace skilltest {
namespace {

using herotest::kWall;
using Wall = game::HeroSkillEvent_Stavik_Brakka;

class WallSkillTest : public SkillFixture {};

TEST_F(WallSkillTest, ItsShieldShowsJustAboveItForTheSkillDurationOfEachUse) {
  game::Controller_Hero* wall = Hero(kWall, {-3, 0});
  // Set before the first frame, since the skill derives its shield's sorting from it: the same
  // layer, and order 4 + 1 = 5, one above the wall.
  wall->SetSpineSortingLayer("Plant_2", 4);
  Buy(wall);
  auto& skill = SkillOf<Wall>(wall);
  Frames(1);
  EXPECT_EQ(skill._sortingGroup->sortingLayerName, "Plant_2");
  EXPECT_EQ(skill._sortingGroup->sortingOrder, 5);
  eng::GameObject* shield = skill.skillObject_Stavik_Brakka.Get();
  // The second pass shows that the shield comes back and that its time is counted from zero again.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120))
        << "the wall itself is always around it, so it is ready once its cooldown has passed";
    int shown = eng::Time::frameCount;
    EXPECT_TRUE(shield->activeSelf());
    // The shield is due to hide after 480 frames; the limit of 600 leaves room for a late one to
    // be measured and reported below.
    ASSERT_TRUE(FramesUntil([&] { return !shield->activeSelf(); }, 600));
    EXPECT_NEAR(eng::Time::frameCount - shown, 8 * 60, 1) << "the card's SkillDuration";
    EXPECT_EQ(skill.skillState, SkillState::InCD);
    EXPECT_TRUE(skill.heroList.empty());
    // The cooldown is 1800 frames, so without this the next pass would run into its 120-frame
    // limit.
    skill.CurrentSkillCD = 99;  // skip the 30 s cooldown to the next use
  }
}

}  // namespace
}  // namespace skilltest

namespace skilltest {
namespace {

using Healer = game::HeroSkillEvent_Pellory;

class HealerSkillTest : public SkillFixture {
 protected:
  // Frames, relative to `from`, at which the hero's health went up, until the heal ends.
  std::vector<int> HealTicks(Healer& skill, game::Controller_Hero* hero, int from) {
    std::vector<int> ticks;
    float last = Hp(hero);
    // A heal lasts about 300 frames; the cap of 400 ends the loop if the state never changes.
    while (skill.skillState == SkillState::InSkillTime && eng::Time::frameCount - from < 400) {
      Frames(1);
      // Compared after the frame has run, so a rise in the very frame that ends the heal still
      // counts. Several rises within one frame would count as one.
      if (Hp(hero) > last) ticks.push_back(eng::Time::frameCount - from);
      // Updated on a loss too, so that a later heal is measured from the lower value.
      last = Hp(hero);
    }
    return ticks;
  }
};

TEST_F(HealerSkillTest, ItWaitsForAHurtNeighbourThenHealsOnceASecondForFiveSeconds) {
  game::Controller_Hero* healer = Hero(kHealer, {-3, 0});
  // 0.85 from the healer and within reach; the next one stands 2 away and is not.
  game::Controller_Hero* wall = Hero(herotest::kWall, {-2.15f, 0});
  game::Controller_Hero* far = Hero(herotest::kWall, {-1, 0});
  Buy(healer);
  auto& skill = SkillOf<Healer>(healer);
  Seconds(3);
  EXPECT_EQ(skill.skillState, SkillState::InSkillDetection);
  EXPECT_FALSE(skill.isSkillOK) << "everyone around it is whole";
  Hp(far) -= 500;
  Frames(5);
  EXPECT_FALSE(skill.isSkillOK) << "a hurt hero out of reach does not count";
  Hp(wall) -= 500;
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  // Read as soon as the skill has fired, because the tick times below are counted from this frame.
  int fired = eng::Time::frameCount;
  EXPECT_TRUE(skill.skillObject_Pellory->activeSelf());
  std::vector<int> ticks = HealTicks(skill, wall, fired);
  ASSERT_EQ(ticks.size(), 5u);
  // Ticks are due at frames 60, 120, 180, 240 and 300. The last falls right at the end of the heal
  // and must still be paid.
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 60 * static_cast<int>(i + 1), 1) << i;
  // The wall starts with 2000, loses 500 and gains five times 40, which makes 1700.
  EXPECT_FLOAT_EQ(Hp(wall), 1500 + 5 * 40) << "the card's SkilllAtk a tick";
  EXPECT_FLOAT_EQ(Hp(far), 1500);
  EXPECT_FALSE(skill.skillObject_Pellory->activeSelf());
  EXPECT_TRUE(skill.heroList.empty());
  EXPECT_FALSE(Out(content::HealMarkPrefab()).empty()) << "a mark rises over each healed hero";
}

TEST_F(HealerSkillTest, TheTickKeepsItsRemainderSoTheFirstTickOfTheNextHealMayComeEarly) {
  game::Controller_Hero* healer = Hero(kHealer, {-3, 0});
  Buy(healer);
  auto& skill = SkillOf<Healer>(healer);
  Frames(2);
  skill.currentSkillTime_Pellory = 0.75f;  // left over from a heal before
  // Nobody else is on the field, so this also shows that the healer counts itself among the heroes
  // to heal.
  Hp(healer) -= 100;
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  std::vector<int> ticks = HealTicks(skill, healer, eng::Time::frameCount);
  ASSERT_FALSE(ticks.empty());
  // With 0.75 s already on the tick clock, 0.25 s or 15 frames are missing from the first full
  // second.
  EXPECT_NEAR(ticks.front(), 15, 1);
}

TEST_F(HealerSkillTest, HeroesPlacedOrRemovedDuringAHealAreLeftOut) {
  game::Controller_Hero* healer = Hero(kHealer, {-3, 0});
  game::Controller_Hero* removed = Hero(herotest::kWall, {-3, 1});
  Buy(healer);
  auto& skill = SkillOf<Healer>(healer);
  Hp(removed) -= 500;
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  // Within reach and hurt, but placed after the heal has fired, so its health must stay at 1500.
  game::Controller_Hero* late = Hero(herotest::kWall, {-2.15f, 0});
  Hp(late) -= 500;
  // Destroyed while listed: the heal has to run to its end with this entry dead.
  removed->DestroyHero();
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InCD; }, 400));
  EXPECT_FLOAT_EQ(Hp(late), 1500);
}

TEST_F(HealerSkillTest, WithMoreThanEightHeroesListedItStopsLookingUntilTheHealEnds) {
  struct Case {
    int around;  // heroes within reach besides the healer, all whole
    bool seesTheNewcomer;
  };
  for (const Case& c : {Case{7, true}, Case{8, false}}) {
    SCOPED_TRACE(c.around);
    Restart();
    game::Controller_Hero* healer = Hero(kHealer, {-3, 0});
    // Offsets of 0.1 to 0.8 sideways and 0.5 up keep the farthest at about 0.94, within reach.
    for (int i = 0; i < c.around; ++i) Hero(herotest::kWall, {-3 + 0.1f * static_cast<float>(i + 1), 0.5f});
    Buy(healer);
    auto& skill = SkillOf<Healer>(healer);
    Frames(3);
    // The healer is in the list too: 7 around it make 8, which is not yet more than eight, while 8
    // make 9 and stop the search.
    EXPECT_EQ(skill.heroList.size(), static_cast<size_t>(c.around + 1));
    game::Controller_Hero* newcomer = Hero(herotest::kWall, {-3, -0.5f});
    Hp(newcomer) -= 500;
    // The newcomer is hurt and only 0.5 away, so whether it is noticed depends on the list size
    // alone.
    Frames(3);
    EXPECT_EQ(skill.isSkillOK, c.seesTheNewcomer);
  }
}

}  // namespace
}  // namespace skilltest
