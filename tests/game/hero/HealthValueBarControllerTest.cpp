/*
 * Tests the health bar, which copies a length into the y scale of its fill image on each frame. An
 * enemy or hero bar reads healthBarLength from its owner, and a tower bar uses its own
 * spriteHeight. The bar skips writes that would change nothing and hides its children while the
 * owner is in Die. Owners are disabled in these tests, so their fields change only when a test
 * sets them, and one frame then carries the change to the image.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/HealthValueBarController.h"
#include "support/EngineFixture.h"

namespace {

using game::HealthValueBarType;

class HealthValueBarControllerTest : public testsupport::EngineFixture {
 protected:
  // Also points the member image at the new fill, so a test that calls this in a loop always
  // checks the latest bar.
  game::HealthValueBarController* Bar(HealthValueBarType type) {
    eng::GameObject* g = eng::GameObject::Create("Bar");
    auto* bar = g->AddComponent<game::HealthValueBarController>();
    bar->healthValueType = type;
    image = eng::GameObject::Create("Fill", &g->transform());
    // An x other than 1 shows that the bar keeps the width it finds.
    image->transform().SetLocalScale({0.7f, 1, 1});
    bar->healthImage = image;
    return bar;
  }
  eng::GameObject* image = nullptr;
};

TEST_F(HealthValueBarControllerTest, BarScaleFollowsItsOwnersLength) {
  // Owners that never run their own frame, so only the bar reads them.
  auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<game::Controller_Enemy>();
  enemy->SetEnabled(false);
  auto* hero = eng::GameObject::Create("Hero")->AddComponent<game::Controller_Hero>();
  hero->SetEnabled(false);
  struct Case {
    HealthValueBarType type;
    float length;
  };
  // The negative length must arrive unchanged: the bar does not clamp, and a dead hero's length
  // can be slightly below zero.
  const Case cases[] = {
      {HealthValueBarType::Enemy, 2.5f}, {HealthValueBarType::Hero, 4}, {HealthValueBarType::Enemy, -0.0125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    game::HealthValueBarController* bar = Bar(c.type);
    bar->enemyController = enemy;
    bar->heroController = hero;
    enemy->healthBarLength = c.length;
    hero->healthBarLength = c.length;
    Frames(1);
    EXPECT_FLOAT_EQ(image->transform().localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(image->transform().localScale.y, c.length);
    // The fill started with z 1, so this 0 is written by the bar.
    EXPECT_FLOAT_EQ(image->transform().localScale.z, 0);
    EXPECT_FLOAT_EQ(bar->currentHealthBarLenght, c.length);
  }
}

TEST_F(HealthValueBarControllerTest, TowerBarKeepsItsLastValue) {
  game::HealthValueBarController* bar = Bar(HealthValueBarType::DefensiveTower);
  // The two fields differ on purpose: the image takes 3 from spriteHeight, while the stored length
  // stays at 1 because no owner is read.
  bar->spriteHeight = 3;
  bar->currentHealthBarLenght = 1;
  Frames(2);
  EXPECT_FLOAT_EQ(image->transform().localScale.y, 3);
  EXPECT_FLOAT_EQ(bar->currentHealthBarLenght, 1);
}

// The bar writes its image only when what it would write differs from its last write; every
// kind of change still reaches the image, each checked over a few frames.
TEST_F(HealthValueBarControllerTest, TheImageFollowsEveryChangeThoughUnchangedFramesSkipIt) {
  auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<game::Controller_Enemy>();
  enemy->SetEnabled(false);
  auto* other = eng::GameObject::Create("Other")->AddComponent<game::Controller_Enemy>();
  other->SetEnabled(false);
  auto* hero = eng::GameObject::Create("Hero")->AddComponent<game::Controller_Hero>();
  hero->SetEnabled(false);
  game::HealthValueBarController* bar = Bar(HealthValueBarType::Enemy);
  bar->enemyController = enemy;
  bar->heroController = hero;
  enemy->healthBarLength = 3;
  other->healthBarLength = 1.5f;
  hero->healthBarLength = 4.5f;
  Frames(1);
  // The first write sets the value that the cases start from.
  ASSERT_FLOAT_EQ(image->transform().localScale.y, 3);
  struct Case {
    const char* change;
    std::function<void()> apply;
    float expected;
  };
  // The cases run in order on one bar and each starts from the state left by the one before, so
  // moving or removing one changes what the later ones expect.
  const Case cases[] = {
      {"nothing", [] {}, 3},
      {"the owner's length", [&] { enemy->healthBarLength = 2; }, 2},
      {"back to an earlier length", [&] { enemy->healthBarLength = 3; }, 3},
      {"another owner", [&] { bar->enemyController = other; }, 1.5f},
      {"the bar's kind", [&] { bar->healthValueType = HealthValueBarType::Hero; }, 4.5f},
      {"a new image with the same length",
       [&] {
         // The image is replaced through the captured member, so the loop below checks the new
         // one. The length is still 4.5, so a bar that compared lengths alone would skip the write
         // and leave the new image at its default scale.
         image = eng::GameObject::Create("Fill2", &bar->transform());
         bar->healthImage = image;
       },
       4.5f},
      {"a destroyed image, then a new one",
       [&] {
         eng::Object::Destroy(image);
         // This frame runs the bar with a destroyed image, which it has to survive before it gets
         // the next one.
         Frames(1);
         image = eng::GameObject::Create("Fill3", &bar->transform());
         bar->healthImage = image;
       },
       4.5f},
      {"the owner gone (the last value stays)",
       [&] {
         eng::Object::Destroy(&hero->gameObject());
         // The owner is freed here, so the following frames have no length to read and 4.5 has to
         // remain.
         Frames(1);
       },
       4.5f},
      {"a tower bar's own value",
       [&] {
         bar->healthValueType = HealthValueBarType::DefensiveTower;
         bar->spriteHeight = 0.25f;
       },
       0.25f},
      {"zero, then minus zero",
       [&] {
         bar->spriteHeight = 0;
         // Lets the bar write plain zero first, so that only the sign differs in the next write.
         Frames(1);
         bar->spriteHeight = -0.f;
       },
       -0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    // The first frame has to write the change; the next two check that skipping leaves it in
    // place.
    for (int frame = 0; frame < 3; ++frame) {
      Frames(1);
      // Compares bits because 0 and -0 are equal as floats, and an ordinary comparison would miss
      // a skipped change of sign.
      EXPECT_EQ(std::bit_cast<uint32_t>(image->transform().localScale.y), std::bit_cast<uint32_t>(c.expected));
      EXPECT_EQ(image->transform().localScale.z, 0);
    }
  }
}

// A dying owner's bar is hidden at once (no empty bar over the falling body) and comes back
// when the owner lives again, as a pooled enemy does when it is taken out anew.
TEST_F(HealthValueBarControllerTest, TheBarHidesWhileItsOwnerDies) {
  auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<game::Controller_Enemy>();
  enemy->SetEnabled(false);
  auto* hero = eng::GameObject::Create("Hero")->AddComponent<game::Controller_Hero>();
  hero->SetEnabled(false);
  for (HealthValueBarType type : {HealthValueBarType::Enemy, HealthValueBarType::Hero}) {
    SCOPED_TRACE(static_cast<int>(type));
    game::HealthValueBarController* bar = Bar(type);
    bar->enemyController = enemy;
    bar->heroController = hero;
    // A second child that is not the fill image, to show that the whole bar is hidden and not just
    // the fill.
    eng::GameObject* back = eng::GameObject::Create("Back", &bar->transform());
    game::StateMachine_Easy* owner = type == HealthValueBarType::Enemy ? static_cast<game::StateMachine_Easy*>(enemy)
                                                                       : static_cast<game::StateMachine_Easy*>(hero);
    struct Step {
      game::State_Easy state;
      bool shown;
    };
    // Die comes twice to check that the bar stays hidden on later frames, and Walk follows to
    // bring it back.
    const Step steps[] = {{game::State_Easy::Walk, true},
                          {game::State_Easy::Attack, true},
                          {game::State_Easy::Die, false},
                          {game::State_Easy::Die, false},
                          {game::State_Easy::Walk, true}};
    for (const Step& s : steps) {
      // Set directly, because ChangeState would refuse to leave Die and the last step needs the
      // owner alive again.
      owner->state = s.state;
      Frames(1);
      EXPECT_EQ(bar->IsShown(), s.shown);
      EXPECT_EQ(image->activeSelf(), s.shown);
      EXPECT_EQ(back->activeSelf(), s.shown);
    }
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "the bar itself keeps running";
  }
}

}  // namespace
