/*
 * Tests the bridge between a hero's logic and its skeleton animation with the controller switched
 * off. The loop flag is set first and takes effect with the next play call; frames then advance
 * the track, whose events are passed on to registered handlers. Completion, restarts and the fade
 * at death are checked against the track's time and the skeleton's colour.
 */
#include <gtest/gtest.h>

#include "HeroTestKit.h"
#include "game/hero/HeroSpineAnimation.h"

namespace herotest {
namespace {

class HeroSpineAnimationTest : public HeroFixture {
 protected:
  game::HeroSpineAnimation* Anim() {
    game::Controller_Hero* hero = Hero(kSun, {-3, 0});
    hero->SetEnabled(false);  // the bridge alone, without the controller's choices
    Frames(1);
    return hero->HeroSpineAnimation.Get();
  }
  // Fetched anew for each check, since a restart may put a different entry on track 0.
  static const eng::TrackEntry* Track(game::HeroSpineAnimation* a) {
    return std::as_const(*a->skeletonAnimation).AnimationState().GetCurrent(0);
  }
};

TEST_F(HeroSpineAnimationTest, TheSameAnimationWithTheSameLoopFlagGoesOn) {
  game::HeroSpineAnimation* a = Anim();
  a->SetAnimationLoop(true);
  a->PlayAnimaton("Orlune技能");
  Frames(30);
  float played = Track(a)->TrackTime();
  a->PlayAnimaton("Orlune技能");
  EXPECT_FLOAT_EQ(Track(a)->TrackTime(), played);
  a->SetAnimationLoop(false);
  a->PlayAnimaton("Orlune技能");
  EXPECT_LT(Track(a)->TrackTime(), played) << "the other loop flag restarts it";
  // An unknown name is ignored and the current animation keeps its place.
  a->PlayAnimaton("no such animation");
  EXPECT_EQ(Track(a)->AnimationName(), "Orlune技能");
}

TEST_F(HeroSpineAnimationTest, ALoopingAnimationStaysCompleteAfterItsFirstCycle) {
  game::HeroSpineAnimation* a = Anim();
  a->SetAnimationLoop(true);
  a->PlayAnimaton("Orlune技能");  // one second long
  // Half of the one-second cycle. The 35 frames that follow carry it past the end, and the last 30
  // go well into the second cycle.
  Frames(30);
  EXPECT_FALSE(a->SpineAnimationIsComplete());
  Frames(35);
  EXPECT_TRUE(a->SpineAnimationIsComplete());
  Frames(30);
  EXPECT_TRUE(a->SpineAnimationIsComplete());
}

TEST_F(HeroSpineAnimationTest, AnEventNamedLikeTwoNotificationsTellsBoth) {
  game::HeroSpineAnimation* a = Anim();
  // Both notifications now listen for the same event name, so one event has to reach both lists of
  // handlers.
  a->event_Skill = a->event_Attack;
  int attacks = 0, skills = 0, sounds = 0;
  a->AddAttackEventTriggered([&] { ++attacks; });
  a->AddSkillEventTriggered([&] { ++skills; });
  int sound = a->AddPlaySFXTriggered([&] { ++sounds; });
  a->HandleSpineEvent("Event_Attack");
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(skills, 1);
  EXPECT_EQ(sounds, 0);
  // The number returned on adding is what removes the handler; the event sent afterwards must not
  // reach it.
  a->RemovePlaySFXTriggered(sound);
  a->HandleSpineEvent("Event_PlaySFX");
  EXPECT_EQ(sounds, 0);
}

TEST_F(HeroSpineAnimationTest, TheSkeletonsOwnEventsReachTheHandlers) {
  game::HeroSpineAnimation* a = Anim();
  int skills = 0;
  a->AddSkillEventTriggered([&] { ++skills; });
  a->SetAnimationLoop(false);
  a->PlayAnimaton("Orlune技能");  // its skill event is half-way through
  // The event falls near frame 30, so 25 frames stop short of it and 35 in all pass it once.
  Frames(25);
  EXPECT_EQ(skills, 0);
  Frames(10);
  EXPECT_EQ(skills, 1);
}

TEST_F(HeroSpineAnimationTest, TheDeathFadeRunsFromOpaqueToClear) {
  game::HeroSpineAnimation* a = Anim();
  // Starts at 0.3 to show that the fade ignores the present value: half-way through it reads about
  // 0.5, which a fade from 0.3 could never reach.
  a->skeletonAnimation->Skeleton().color.a = 0.3f;
  a->TMD();
  Frames(30);
  EXPECT_NEAR(a->skeletonAnimation->Skeleton().color.a, 0.5f, 0.03f);
  // Runs past the end of the fade, where the value has to stay at exactly 0.
  Frames(40);
  EXPECT_FLOAT_EQ(a->skeletonAnimation->Skeleton().color.a, 0);
}

}  // namespace
}  // namespace herotest
