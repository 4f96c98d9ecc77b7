/*
 * Checks the small components that hide their object after a set time, both for effects in the
 * scene and for covers whose image drains as the time runs out. The tests build an object, step
 * frames until it goes inactive, and compare the count with the configured seconds. Between them
 * they show that the time starts afresh at each showing and stands still while the time scale is
 * zero.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/ui/Controller_VFX.h"
#include "game/ui/DelayCancleObjectActivate.h"
#include "support/EngineFixture.h"

namespace {

class EffectHelpersTest : public testsupport::EngineFixture {
 protected:
  // Runs frames until the object hides; returns the game time it stayed up (capped at 30 s).
  float SecondsUntilHidden(eng::GameObject* go) {
    // Counts frames instead of reading the engine clock. An object that is already hidden gives 0,
    // and one that never hides gives 30.
    int frames = 0;
    while (go->activeSelf() && frames < 30 * 60) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 60.f;
  }
};

TEST_F(EffectHelpersTest, AnEffectLivesItsTimeEachTimeItIsShown) {
  eng::GameObject* go = eng::GameObject::Create("Spark");
  go->AddComponent<eng::SpriteRenderer>();
  go->AddComponent<game::Controller_VFX>();
  // No time is set on the component, so 5 s is its default.
  EXPECT_NEAR(SecondsUntilHidden(go), 5.f, 0.02f);
  go->SetActive(true);
  EXPECT_NEAR(SecondsUntilHidden(go), 5.f, 0.02f);
}

TEST_F(EffectHelpersTest, AnEffectHiddenEarlyStartsAfreshWhenShownAgain) {
  eng::GameObject* go = eng::GameObject::Create("Spark");
  auto* vfx = go->AddComponent<game::Controller_VFX>();
  vfx->coolDowns = 2;
  // Half of the 2 s is used up; if the count were kept, the object would hide after only 1 s when
  // shown again.
  Frames(60);
  go->SetActive(false);
  // The count is cleared by hiding, before the object is shown again.
  EXPECT_FLOAT_EQ(vfx->currentCoolDowns, 0.f);
  go->SetActive(true);
  EXPECT_NEAR(SecondsUntilHidden(go), 2.f, 0.02f);
}

TEST_F(EffectHelpersTest, SetSortingReachesTheRenderer) {
  eng::GameObject* go = eng::GameObject::Create("Heal");
  auto* renderer = go->AddComponent<eng::SpriteRenderer>();
  auto* vfx = go->AddComponent<game::Controller_VFX>();
  vfx->SetSorting("Plant_3", 12);
  EXPECT_EQ(renderer->sortingLayerName, "Plant_3");
  EXPECT_EQ(renderer->sortingOrder, 12);
}

TEST_F(EffectHelpersTest, APlainObjectHidesAfterItsDelay) {
  eng::World::BeginBuild();
  eng::GameObject* go = eng::GameObject::Create("Banner");
  go->AddComponent<game::DelayCancleObjectActivate>()->coolDowns = 3;
  eng::World::EndBuild();
  EXPECT_NEAR(SecondsUntilHidden(go), 3.f, 0.02f);
}

TEST_F(EffectHelpersTest, CoversDrainOverTheirCooldownAndRefillWhenShown) {
  struct Case {
    float coolDowns;
    // A cooldown of zero is expected to hide the object at the first frame run.
    float expectedSeconds;
  } cases[] = {{7.5f, 7.5f}, {1.f, 1.f}, {0.f, 1.f / 60.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coolDowns);
    eng::World::BeginBuild();
    eng::GameObject* go = eng::GameObject::Create("Cover");
    auto* image = go->AddComponent<eng::Image>();
    auto* cover = go->AddComponent<game::DelayCancleObjectActivate>();
    cover->isUI = true;
    cover->coolDowns = c.coolDowns;
    eng::World::EndBuild();
    // The cover has found the image on its own object and filled it as soon as the build ends,
    // before any frame runs.
    EXPECT_EQ(cover->image_CoolDowns.Get(), image);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    if (c.coolDowns > 1) {
      // For 7.5 s this is 225 of 450 frames. The other two cases do not exceed 1 and skip this
      // block.
      Frames(static_cast<int>(c.coolDowns * 30));  // half way
      EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
      // Hiding and showing restarts the cooldown, so the measurement below covers the whole 7.5 s
      // and not the half that was left.
      go->SetActive(false);
      go->SetActive(true);
      EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    }
    EXPECT_NEAR(SecondsUntilHidden(go), c.expectedSeconds, 0.03f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);  // hiding refills it for the next use
  }
}

TEST_F(EffectHelpersTest, HelpersStandStillWhileThePauseHolds) {
  eng::GameObject* go = eng::GameObject::Create("Spark");
  go->AddComponent<game::Controller_VFX>()->coolDowns = 1;
  eng::Time::SetTimeScale(0);
  // Two seconds' worth of frames, twice the lifetime, none of which may count against it.
  Frames(120);
  EXPECT_TRUE(go->activeSelf());
  eng::Time::SetTimeScale(1);
  EXPECT_NEAR(SecondsUntilHidden(go), 1.f, 0.02f);
}

}  // namespace
