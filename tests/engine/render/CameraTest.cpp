// Orthographic camera conversions between the 1920 x 1080 logical screen (y down), the
// viewport (0..1, y up) and the world.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

class CameraTest : public testsupport::EngineFixture {
 protected:
  // orthographicSize is half the visible height in world units: size 5 shows 10 units over 1080
  // pixels, so one unit spans 108 pixels.
  eng::Camera* MakeCamera(eng::Vector3 at, float size) {
    eng::GameObject* g = eng::GameObject::Create("Camera");
    g->transform().SetLocalPosition(at);
    auto* cam = g->AddComponent<eng::Camera>();
    cam->orthographicSize = size;
    return cam;
  }
};

void ExpectNear(eng::Vector3 a, eng::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, WorldPointsMapToTheLogicalScreen) {
  eng::Camera* cam = MakeCamera({1, -2, -10}, 5);
  const float halfW = 5 * 1920.f / 1080.f;
  struct Case {
    const char* what;
    eng::Vector3 world;
    eng::Vector3 screen;
  };
  // The view reaches 5 units up and down from y -2, so world y 3 is screen y 0 and -7 is 1080.
  // Screen z is the distance in front of the camera: world z 5 seen from -10 gives 15.
  const Case cases[] = {
      {"centre of the view", {1, -2, 0}, {960, 540, 10}},
      {"top-left corner", {1 - halfW, 3, 0}, {0, 0, 10}},
      {"bottom-right corner", {1 + halfW, -7, 0}, {1920, 1080, 10}},
      {"one unit right and up", {2, -1, 5}, {960 + 108, 540 - 108, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    // The way back takes screen z as that distance, so world z is recovered as well.
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, ViewportRunsUpFromTheBottomLeft) {
  eng::Camera* cam = MakeCamera({0, 0, -10}, 5);
  ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 5, 0}), {0.5f, 1, 10});
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {-5 * 1920.f / 1080.f, -5, 0});
  // These two conversions need no camera: they scale x and y, flip y and leave z as it is.
  ExpectNear(eng::Camera::ScreenToViewportPoint({0, 1080, 3}), {0, 0, 3});
  ExpectNear(eng::Camera::ViewportToScreenPoint({1, 1, 0}), {1920, 0, 0});
  EXPECT_NEAR(cam->WorldUnitsPerPixel(), 10.f / 1080.f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  // Both cameras are enabled and active, so only the order of creation can decide between them.
  eng::Camera* first = MakeCamera({}, 5);
  eng::Camera* second = MakeCamera({}, 3);
  EXPECT_EQ(eng::Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), second);
  // Enabled again, the first camera can now be passed over only because its object is inactive.
  first->SetEnabled(true);
  first->gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), second);
}

}  // namespace
