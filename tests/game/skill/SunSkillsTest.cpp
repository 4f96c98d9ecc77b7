/*
 * Runs sun and attack skills on a clock stepped by frames, 60 to the second, and checks when they
 * fire, whom they reach and what they leave behind. The tests place heroes through the shared
 * fixture, buy a skill where one is needed, step until a count or a state changes, then read suns,
 * attack values and skill state. The waits carry a frame limit, so a skill that never fires fails
 * its test instead of hanging it. The limits are also tight enough to bound the moment of an event
 * from above, while a fixed run just before bounds it from below.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillTestKit.h"
#include "game/skill/HeroSkillEvent_Quillon.h"
#include "game/skill/HeroSkillEvent_Tovrin_Orlune_属性.h"
#include "game/skill/HeroSkillEvent_Tovrin_Orlune_技能.h"

namespace skilltest {
namespace {

using herotest::kQuillon;
using herotest::kShooter;
using herotest::kSun;
using Aura = game::HeroSkillEvent_Tovrin_Orlune_技能;

class SunProducerTest : public SkillFixture {};

TEST_F(SunProducerTest, ASunEveryThirteenSecondsAndASecondOneWithTheAttributeLevel) {
  for (bool attribute : {false, true}) {
    SCOPED_TRACE(attribute ? "attribute level" : "no attribute level");
    // The second pass also expects no suns before 13 s, so nothing may remain from the first.
    Restart();
    game::Controller_Hero* hero = Hero(kSun, {-3, 0});
    hero->IsLevel_Attribute = attribute;
    Seconds(12.9f);
    EXPECT_TRUE(ProducedSuns().empty());
    // 12.9 s have passed and 12 frames add 0.2 s, so the first sun must come by about 13.1 s.
    ASSERT_TRUE(FramesUntil([] { return ProducedSuns().size() == 1; }, 12));
    int first = eng::Time::frameCount;
    if (!attribute) {
      // A full second is twice the gap tested below, so a second sun would have shown by now.
      Seconds(1);
      EXPECT_EQ(ProducedSuns().size(), 1u);
      continue;
    }
    ASSERT_TRUE(FramesUntil([] { return ProducedSuns().size() == 2; }, 40));
    EXPECT_NEAR(eng::Time::frameCount - first, 30, 1) << "half a second after the first";
    // The first sun has started its hop; the second appears where the first did.
    auto suns = ProducedSuns();
    eng::Vector3 second = suns.back()->transform().position();
    EXPECT_NEAR(second.x, -3, 1e-4f);
    EXPECT_NEAR(second.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(second.z, game::HeroSkillEvent_Tovrin_Orlune_属性::kSunZ);
  }
}

TEST_F(SunProducerTest, RemovedWithinHalfASecondItDropsNoSecondSun) {
  game::Controller_Hero* hero = Hero(kSun, {-3, 0});
  hero->IsLevel_Attribute = true;
  // 800 frames are about 13.3 s, just enough to reach the first sun at 13 s.
  ASSERT_TRUE(FramesUntil([] { return ProducedSuns().size() == 1; }, 800));
  // Ten frames fall well inside the 30-frame gap before the second sun, so the hero goes while
  // that sun is still due.
  Frames(10);
  hero->DestroyHero();
  Seconds(1);
  EXPECT_EQ(ProducedSuns().size(), 1u);
}

class AuraTest : public SkillFixture {
 protected:
  // Buys the producer's skill and runs until the skill animation has fired it.
  Aura& Fire(game::Controller_Hero* producer) {
    Buy(producer);
    Aura& aura = SkillOf<Aura>(producer);
    // An ASSERT cannot be used here: it returns without a value, and this method has to return a
    // reference. After a timeout the test therefore carries on with a skill that has not fired.
    EXPECT_TRUE(FramesUntil([&] { return aura.skillState == SkillState::InSkillTime; }, 120));
    return aura;
  }
};

TEST_F(AuraTest, BuffsItselfAndTheHeroesAroundItWhenItFires) {
  game::Controller_Hero* producer = Hero(kSun, {-3, 0});
  // Both coordinates are exact in a float, so the distance is exactly 1.5 and rounding cannot
  // decide this boundary case.
  game::Controller_Hero* atReach = Hero(kShooter, {-1.5f, 0});  // exactly 1.5 away: counted
  game::Controller_Hero* above = Hero(kShooter, {-3, 1});
  game::Controller_Hero* beyond = Hero(kShooter, {-3 + 1.51f, 0});  // just out of reach
  Aura& aura = Fire(producer);
  auto listed = [&](game::Controller_Hero* h) {
    return std::any_of(aura.heroList.begin(), aura.heroList.end(), [h](const auto& r) { return r.Get() == h; });
  };
  EXPECT_TRUE(listed(producer)) << "the producer buffs itself too";
  EXPECT_TRUE(listed(atReach));
  EXPECT_TRUE(listed(above));
  EXPECT_FALSE(listed(beyond));
  // The buff adds one and a half times the base attack of 20, which is 30, giving the 50 expected
  // for the next hero as well.
  EXPECT_FLOAT_EQ(Atk(atReach), 20 + 20 * 1.5f);
  EXPECT_FLOAT_EQ(Atk(above), 50);
  EXPECT_FLOAT_EQ(Atk(beyond), 20);
  EXPECT_TRUE(aura.skillObject_Tovrin_Orlune_治疗->activeSelf());

  // Placed after the trigger: not buffed. Removed before the end: skipped at the reset.
  game::Controller_Hero* late = Hero(kShooter, {-2.5f, 0});
  // This hero is still in heroList when it is destroyed, so the end of the aura has to get past an
  // entry whose hero is gone.
  above->DestroyHero();
  Seconds(9.8f);
  EXPECT_EQ(aura.skillState, SkillState::InSkillTime) << "lasts the card's SkillDuration of 10 s";
  // It stands only 0.5 from the producer, so reach is not the reason it has no buff: the heroes
  // are chosen when the skill fires.
  EXPECT_FLOAT_EQ(Atk(late), 20);
  ASSERT_TRUE(FramesUntil([&] { return aura.skillState == SkillState::InCD; }, 20));
  EXPECT_FLOAT_EQ(Atk(atReach), 20);
  EXPECT_FALSE(aura.skillObject_Tovrin_Orlune_治疗->activeSelf());
  EXPECT_TRUE(aura.heroList.empty());
}

TEST_F(AuraTest, OverlappingAurasAddUpAndTheFirstToEndResetsBoth) {
  game::Controller_Hero* first = Hero(kSun, {-3, 0});
  game::Controller_Hero* second = Hero(kSun, {-1, 0});
  // One unit from each producer, so both auras reach it. The producers are 2 apart, beyond the
  // reach of 1.5, and do not buff each other.
  game::Controller_Hero* between = Hero(kShooter, {-2, 0});
  Aura& a = Fire(first);
  // Keeps the second aura at least 2 s behind the first, so it is still running when the first
  // ends.
  Seconds(2);
  Aura& b = Fire(second);
  EXPECT_FLOAT_EQ(Atk(between), 20 + 30 + 30);
  ASSERT_TRUE(FramesUntil([&] { return a.skillState == SkillState::InCD; }, 600));
  EXPECT_EQ(b.skillState, SkillState::InSkillTime);
  // Taking off a single buff would leave 80 - 30 = 50 here.
  EXPECT_FLOAT_EQ(Atk(between), 20) << "reset to the base attack, not down by one buff";
  ASSERT_TRUE(FramesUntil([&] { return b.skillState == SkillState::InCD; }, 600));
  // The second ending must not subtract its 30 from an attack that is already back at 20.
  EXPECT_FLOAT_EQ(Atk(between), 20);
}

TEST_F(AuraTest, NothingHappensWhileTheSkillIsNotBought) {
  game::Controller_Hero* producer = Hero(kSun, {-3, 0});
  game::Controller_Hero* neighbour = Hero(kShooter, {-2, 0});
  Frames(1);
  Aura& aura = SkillOf<Aura>(producer);
  // Zeroed so that the cooldown cannot be what holds the skill back; only the missing purchase is
  // left.
  aura.skillCD = 0;
  aura.TriggerHeroSkill();  // an event with the skill not bought
  EXPECT_EQ(aura.skillState, SkillState::InCD);
  EXPECT_FLOAT_EQ(Atk(neighbour), 20);
  EXPECT_FALSE(aura.skillObject_Tovrin_Orlune_治疗->activeSelf());
}

class QuillonSunTest : public SkillFixture {};

TEST_F(QuillonSunTest, ASunOnEveryCooldownWithNoCondition) {
  game::Controller_Hero* quillon = Hero(kQuillon, {-3, 0});
  Buy(quillon);
  auto& skill = SkillOf<game::HeroSkillEvent_Quillon>(quillon);
  // The limit is 2 s, so the first sun does not wait for a whole 12 s cooldown.
  ASSERT_TRUE(FramesUntil([] { return ProducedSuns().size() == 1; }, 120));
  EXPECT_EQ(skill.skillState, SkillState::InCD) << "an instant skill";
  eng::Vector3 at = ProducedSuns().front()->transform().position();
  EXPECT_NEAR(at.x, -3, 0.05f);
  EXPECT_FLOAT_EQ(at.z, game::HeroSkillEvent_Quillon::kSunZ);
  // A full 12 s cooldown, then the skill animation's half second, for each further sun.
  Seconds(11.9f);
  EXPECT_EQ(ProducedSuns().size(), 1u);
  // The next sun is due about 12.5 s after the last; 11.9 s have passed and 60 frames reach 12.9
  // s.
  ASSERT_TRUE(FramesUntil([] { return ProducedSuns().size() == 2; }, 60));
  // Just over one 12.5 s cycle: room for one more sun, not for two.
  Seconds(12.6f);
  EXPECT_EQ(ProducedSuns().size(), 3u);
}

}  // namespace
}  // namespace skilltest
