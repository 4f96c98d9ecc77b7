/*
 * Follows a sun from its release through falling or hopping to its flight to the counter, where it
 * pays into the wallet. Being enabled draws its random rest height, speed and direction, so tests
 * overwrite those right after MakeSun. The first frame then runs its start, which finds the
 * counter and the UI camera; changes to the tag or canvas mode must come before it. A press sets
 * the target, and the wallet changes only when the sun arrives and turns inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GameManager.h"
#include "support/EngineFixture.h"

namespace {

// A camera, a battle manager and a UI canvas "Canvas_BUTTON" with a counter tagged "UISun".
class Controller_SunTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed seed makes the random draws the same on every run.
    eng::Random::InitState(7);
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<eng::Camera>();
    gm = eng::GameObject::Create("GameManager")->AddComponent<game::GameManager>();

    eng::GameObject* canvasObject = eng::GameObject::Create("Canvas_BUTTON");
    // In this mode the counter is seen through a UI camera; the overlay test switches the mode to
    // cover the path without one.
    canvasObject->AddComponent<eng::Canvas>()->renderMode = eng::RenderMode::ScreenSpaceCamera;
    canvasObject->AddComponent<eng::RectTransform>()->SetSizeDelta({1920, 1080});
    counter = eng::GameObject::Create("SunIcon", &canvasObject->transform());
    counter->tag = "UISun";
    counter->AddComponent<eng::RectTransform>()->Place({0, 1}, {20, -20}, {100, 100});
  }

  // A sun released at a point, as its pool hands it out (enabled, then moved).
  game::Controller_Sun* MakeSun(eng::Vector3 at, bool sky) {
    // The sky flag is set inside the build block so that it is in place when the sun is enabled.
    // The position follows after the block, as it does on a real release.
    eng::World::BeginBuild();
    eng::GameObject* g = eng::GameObject::Create("Sun");
    g->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    auto* sun = g->AddComponent<game::Controller_Sun>();
    sun->isSkySun = sky;
    eng::World::EndBuild();
    g->transform().SetPosition(at);
    return sun;
  }
  float Y(const game::Controller_Sun* s) const { return s->transform().position().y; }

  eng::Camera* camera = nullptr;
  game::GameManager* gm = nullptr;
  eng::GameObject* counter = nullptr;
};

TEST_F(Controller_SunTest, AppearanceDrawsWithinItsRanges) {
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    // No frame is run, so the values checked here were drawn on enabling alone. Fifty suns give
    // the draws a chance to stray out of range.
    game::Controller_Sun* sun = MakeSun({0, 0, -5}, true);
    EXPECT_GE(sun->currentY, -1);
    EXPECT_LE(sun->currentY, 2);
    EXPECT_GE(sun->currentMoveSpeed, 0.6f);
    EXPECT_LE(sun->currentMoveSpeed, 1.2f);
    EXPECT_GE(sun->currentMoveDirection, -0.5f);
    EXPECT_LE(sun->currentMoveDirection, 0.5f);
    EXPECT_EQ(sun->moveState, 0);
  }
}

TEST_F(Controller_SunTest, SkySunFallsToItsRestHeightAndStays) {
  game::Controller_Sun* sun = MakeSun({1, 4, -5}, true);
  sun->currentY = 0.5f;
  sun->currentMoveSpeed = 0.9f;
  Frames(1);  // start
  float last = Y(sun);
  int frames = 0;
  // The sun drops while it is at or above its rest height. From 4 to 0.5 at 0.9 a second takes
  // about 3.9 s, or 234 frames; the limit of 1000 only stops a sun that never rests.
  while (Y(sun) >= 0.5f && frames < 1000) {
    Frames(1);
    ++frames;
    EXPECT_NEAR(last - Y(sun), 0.9f / 60, 1e-4f);
    last = Y(sun);
  }
  ASSERT_LT(Y(sun), 0.5f);
  // The last step starts at or above 0.5 and is 0.015 long, so the sun rests between 0.485 and
  // 0.5, never exactly clamped to the height.
  EXPECT_GT(Y(sun), 0.5f - 0.9f / 60 - 1e-4f);
  float rest = Y(sun);
  Frames(120);
  // Compared exactly: a resting sun must not drift at all.
  EXPECT_EQ(Y(sun), rest);
  EXPECT_FLOAT_EQ(sun->transform().position().x, 1);
}

TEST_F(Controller_SunTest, ProducedSunHopsAndRests) {
  struct Case {
    const char* name;
    float speed, direction, startY;
    bool moves;
  };
  const Case cases[] = {
      {"straight up and down", 1.f, 0.f, 0.f, true},   {"fast, drifting right", 1.2f, 0.5f, -1.f, true},
      {"slow, drifting left", 0.6f, -0.5f, 1.f, true}, {"released at the hop floor", 1.f, 0.3f, -2.5f, false},
      {"released below it", 1.f, 0.3f, -3.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::Controller_Sun* sun = MakeSun({0, c.startY, -5}, false);
    sun->currentMoveSpeed = c.speed;
    sun->currentMoveDirection = c.direction;
    Frames(1);
    Frames(120);  // two seconds: the hop is over after 1.1 s
    eng::Vector3 p = sun->transform().position();
    // A sun released at or below -2.5 has no room to hop and must keep its exact position; -2.5
    // itself counts as the floor.
    if (!c.moves) {
      EXPECT_EQ(p.y, c.startY);
      EXPECT_EQ(p.x, 0);
      continue;
    }
    EXPECT_EQ(sun->moveState, 2);
    // Up 0.6 s at the speed, down 0.5 s at twice it: 0.4 s x speed below the release point.
    EXPECT_NEAR(p.y, c.startY - 0.4f * c.speed, 2 * c.speed / 60);
    // Drift lasts through both phases, 1.1 s in total. At speed 1.2 and direction 0.5 that is 0.66
    // units; the tolerance equals two frames of drift at that direction.
    EXPECT_NEAR(p.x, 1.1f * c.direction * c.speed, c.speed / 60);
    sun->gameObject().SetActive(false);
  }
}

TEST_F(Controller_SunTest, ProducedSunHopsAgainWhenReleasedAgain) {
  game::Controller_Sun* sun = MakeSun({0, 0, -5}, false);
  // 80 frames are 1.33 s, past the 1.1 s hop, so the sun is at rest before it is put away.
  Frames(80);
  ASSERT_EQ(sun->moveState, 2);
  sun->gameObject().SetActive(false);
  sun->gameObject().SetActive(true);
  // Enabling must reset both the state and the timer, or a reused sun would lie still where it is
  // released.
  EXPECT_EQ(sun->moveState, 0);
  EXPECT_EQ(sun->currentMoveTime, 0);
  float before = Y(sun);
  // Ten frames are 0.17 s, still within the 0.6 s rise, so the sun must be higher than before.
  Frames(10);
  EXPECT_GT(Y(sun), before);
}

TEST_F(Controller_SunTest, PressedSunFliesToTheCounterAndPays) {
  struct Case {
    const char* name;
    int wallet;
    int expected;
  };
  // A sun is worth 25: 200 becomes 225, while a wallet 10 below the top gains only those 10
  // because the write is clamped.
  const Case cases[] = {
      {"ordinary", 200, 225},
      {"ten below the top", game::GameManager::kMaxSun - 10, game::GameManager::kMaxSun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::Controller_Sun* sun = MakeSun({2, 0, -5}, true);
    sun->currentY = -1;  // still falling while it flies
    sun->moveSpeed = 6;
    Frames(1);
    gm->SetCurrentSunValue(c.wallet);
    // The target is the counter, seen through the UI camera, on the near plane.
    eng::Vector3 expectedTarget = camera->ScreenToWorldPoint(sun->screenPos);
    EXPECT_FLOAT_EQ(sun->screenPos.z, camera->nearClipPlane);
    eng::Vector3 counterScreen = camera->WorldToScreenPoint(counter->transform().position());
    EXPECT_NEAR(sun->screenPos.x, counterScreen.x, 0.01f);
    EXPECT_NEAR(sun->screenPos.y, counterScreen.y, 0.01f);

    // Pressed through the pointer, as a player does.
    eng::Vector3 s = camera->WorldToScreenPoint(sun->transform().position());
    eng::Input::SetPointer({s.x, s.y});
    eng::Input::SetButton(eng::Input::kLeft, true);
    // The button is held across a whole frame so that the input step sees the press.
    Frames(1);
    eng::Input::SetButton(eng::Input::kLeft, false);
    ASSERT_TRUE(sun->isMoving);
    EXPECT_EQ(sun->targetWorldPosition, expectedTarget);
    int frames = 0;
    while (sun->gameObject().activeSelf() && frames < 600) {
      // The loop runs only while the sun is active, so the wallet is checked on each frame of the
      // flight but not after the arrival.
      EXPECT_EQ(gm->CurrentSunValue(), c.wallet);  // paid only on arrival
      Frames(1);
      ++frames;
    }
    // Tells an arrival apart from a loop that ran out.
    EXPECT_LT(frames, 600);
    EXPECT_FALSE(sun->gameObject().activeSelf());
    EXPECT_FALSE(sun->isMoving);
    EXPECT_EQ(gm->CurrentSunValue(), c.expected);
    // An inactive sun pays nothing more.
    Frames(10);
    EXPECT_EQ(gm->CurrentSunValue(), c.expected);
  }
}

TEST_F(Controller_SunTest, OverlayCanvasCounterIsReachedThroughTheMainCamera) {
  // Must come before the sun's first frame, since its start chooses the UI camera from the canvas
  // mode.
  eng::GameObject::Find("Canvas_BUTTON")->GetComponent<eng::Canvas>()->renderMode = eng::RenderMode::ScreenSpaceOverlay;
  game::Controller_Sun* sun = MakeSun({0, 0, -5}, true);
  Frames(1);
  EXPECT_EQ(sun->_uiCamera, nullptr);
  // The counter's pivot, its top-left corner, 20 px in from the screen's.
  EXPECT_NEAR(sun->screenPos.x, 20, 0.5f);
  EXPECT_NEAR(sun->screenPos.y, 20, 0.5f);
  sun->OnPointerDown();
  ASSERT_TRUE(sun->isMoving);
  EXPECT_EQ(sun->targetWorldPosition, camera->ScreenToWorldPoint(sun->screenPos));
  Frames(600);
  // Frames go on long after the press, so 225 also shows that the sun paid exactly once.
  EXPECT_EQ(gm->CurrentSunValue(), 225);
}

TEST_F(Controller_SunTest, WithoutACounterAPressDoesNothing) {
  // The counter is looked up by its tag, so taking the tag away before the sun starts leaves it
  // without a target.
  counter->tag = "Untagged";
  game::Controller_Sun* sun = MakeSun({0, 0, -5}, true);
  Frames(1);
  sun->OnPointerDown();
  EXPECT_FALSE(sun->isMoving);
}

TEST_F(Controller_SunTest, UIPointToScreenPoint) {
  game::Controller_Sun* sun = MakeSun({0, 0, -5}, true);
  // Before start there is no UI camera: the point's own x and y.
  EXPECT_EQ(sun->UIPointToScreenPoint({3, 4, 5}), (eng::Vector2{3, 4}));
  Frames(1);
  eng::Vector3 expected = camera->WorldToScreenPoint({1, 1, 0});
  // Once started, the point is projected by the UI camera, which here gives the same result as the
  // scene's one camera; depth is dropped.
  EXPECT_EQ(sun->UIPointToScreenPoint({1, 1, 0}), (eng::Vector2{expected.x, expected.y}));
}

}  // namespace
