/*
 * The shared skill cycle is tested here: cooldown, detection, the hero's skill animation, the
 * trigger, then either a timed phase or the next cooldown. For most tests the shooter's own skill
 * is swapped for one that counts detections and triggers and lets a test choose whether it is
 * ready and timed. The swap must be in place before the hero is made. Tests then write the cycle's
 * fields directly and step frames to see which state follows.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../hero/HeroTestKit.h"

namespace herotest {
namespace {

using SkillState = game::HeroSkillEvent::SkillState;

// Keeps the skill swap alive for the length of one test, put in after the base set-up and taken
// out before the base tear-down.
class HeroSkillEventTest : public HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    counting.emplace(kShooter);
  }
  void TearDown() override {
    counting.reset();
    HeroFixture::TearDown();
  }
  // Optional so that the swap can begin and end inside SetUp and TearDown, not with the fixture
  // object's own lifetime.
  std::optional<CountingSkillSwap> counting;
  // A shooter whose skill is a counting skill; it has started once this returns.
  std::pair<game::Controller_Hero*, CountingSkill*> SkilledHero(bool bought = true) {
    game::Controller_Hero* hero = Hero(kShooter, {-3, 0});
    Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
    hero->IsLevel_Skill = bought;
    auto* skill = &Part<CountingSkill>(hero);
    Frames(1);
    return {hero, skill};
  }
};

TEST_F(HeroSkillEventTest, StartCopiesTheCardOnce) {
  auto [hero, skill] = SkilledHero();
  EXPECT_EQ(skill->heroName, kShooter);
  EXPECT_FLOAT_EQ(skill->skillCD, 25);
  EXPECT_FLOAT_EQ(skill->skillValue, 30);
  // Both card values change after the skill has started. It keeps 25 and 30, which is why other
  // tests shorten a cooldown through skillCD and not through the card.
  Data(hero).CurrentCardData.SkillCd = 1;
  Data(hero).CurrentCardData.SkilllAtk = 999;
  Frames(3);
  EXPECT_FLOAT_EQ(skill->skillCD, 25);
  EXPECT_FLOAT_EQ(skill->skillValue, 30);
}

TEST_F(HeroSkillEventTest, NothingCountsUntilTheSkillIsBought) {
  auto [hero, skill] = SkilledHero(false);
  // A counter of 3 against a cooldown of 0 would be over at once if the cycle ran, so staying put
  // can only come from the missing purchase.
  skill->CurrentSkillCD = 3;
  skill->skillCD = 0;
  Frames(60);
  EXPECT_EQ(skill->skillState, SkillState::InCD);
  EXPECT_FLOAT_EQ(skill->CurrentSkillCD, 3);
  EXPECT_EQ(skill->detections, 0);
}

TEST_F(HeroSkillEventTest, CooldownLeadsToDetectionWithTheCounterReset) {
  struct Case {
    float cd;
    int frames;  // counting frames of 1/60 s before detection starts
  };
  for (const Case& c : {Case{0, 1}, Case{0.5f, 30}, Case{1, 60}}) {
    SCOPED_TRACE(c.cd);
    Restart();
    auto [hero, skill] = SkilledHero();
    // Set again by hand because SkilledHero has already run a frame with the card's cooldown. For
    // 0.5 s the check then runs 28 frames, still InCD, and 4 more, by which time detection must
    // have begun.
    skill->skillCD = c.cd;
    skill->CurrentSkillCD = 0;
    skill->skillState = SkillState::InCD;
    // Sixty deltas of 1/60 s may add up to a hair under one second: allow a frame either way.
    if (c.frames > 2) {
      Frames(c.frames - 2);
      EXPECT_EQ(skill->skillState, SkillState::InCD);
    }
    Frames(4);
    EXPECT_EQ(skill->skillState, SkillState::InSkillDetection);
    EXPECT_LT(skill->CurrentSkillCD, 1e-6f);
    EXPECT_GE(skill->detections, 1);
  }
}

TEST_F(HeroSkillEventTest, AReadySkillRunsThroughTheHerosSkillAnimation) {
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed" : "instant");
    Restart();
    auto [hero, skill] = SkilledHero();
    skill->timed = timed;
    skill->skillCD = 0;
    skill->ready = true;
    ASSERT_TRUE(FramesUntil([&] { return hero->state == State_Easy::Skill; }, 10));
    ASSERT_TRUE(FramesUntil([&] { return skill->triggers == 1; }, 60)) << "fired on the animation's skill event";
    EXPECT_FALSE(skill->isSkillOK);
    EXPECT_EQ(skill->skillState, timed ? SkillState::InSkillTime : SkillState::InCD);
    EXPECT_TRUE(FramesUntil([&] { return hero->state == State_Easy::Idle; }, 90));
  }
}

TEST_F(HeroSkillEventTest, ATriggerDuringTheCooldownStillRuns) {
  auto [hero, skill] = SkilledHero();
  ASSERT_EQ(skill->skillState, SkillState::InCD);
  // Calls the hero's skill event directly, with no readiness and no animation before it; the
  // trigger is not held back by the InCD state.
  hero->SkillEvent();
  EXPECT_EQ(skill->triggers, 1);
}

TEST_F(HeroSkillEventTest, TheBareCycleNeverBecomesReady) {
  // The homing shooter is the one kind whose skill is the bare cycle.
  game::Controller_Hero* hero = Hero(kHoming, {-3, 0});
  hero->IsLevel_Skill = true;
  Frames(1);
  hero->HeroSkillEvent->skillCD = 0;
  Frames(30);
  EXPECT_EQ(hero->HeroSkillEvent->skillState, SkillState::InSkillDetection);
  EXPECT_FALSE(hero->HeroSkillEvent->isSkillOK);
  EXPECT_EQ(hero->state, State_Easy::Idle);
}

}  // namespace
}  // namespace herotest
