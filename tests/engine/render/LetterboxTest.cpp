// The 1920 x 1080 logical screen fitted into windows of every shape.
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

namespace {

TEST(Letterbox, FitsAndCentresTheLogicalScreen) {
  struct Case {
    const char* what;
    float w, h;
    float scale, offsetX, offsetY;
  };
  // The scale is the smaller of w / 1920 and h / 1080, and each offset is half of what is left
  // over. For 2560 x 1080 that is min(1.33, 1) = 1 and (2560 - 1920) / 2 = 320. An empty window
  // gets scale 1, since a scale of 0 could not be inverted.
  const Case cases[] = {
      {"same size", 1920, 1080, 1, 0, 0},
      {"half size", 960, 540, 0.5f, 0, 0},
      {"wider: bars left and right", 2560, 1080, 1, 320, 0},
      {"taller: bars above and below", 1920, 1440, 1, 0, 180},
      {"small square", 400, 400, 400.f / 1920.f, 0, (400 - 1080 * 400.f / 1920.f) / 2},
      {"degenerate window", 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Letterbox box = eng::Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_NEAR(box.offset.x, c.offsetX, 1e-3f);
    EXPECT_NEAR(box.offset.y, c.offsetY, 1e-3f);
  }
}

TEST(Letterbox, MapsWindowPointsToLogicalPixelsAndBack) {
  eng::Letterbox box = eng::Letterbox::Fit(1280, 1024);  // 1280 x 720 picture, 152 px bars
  struct Case {
    eng::Vector2 window, logical;
    bool inside;
  };
  // The scale is 2/3, so a window pixel is 1.5 logical ones. A point in a bar is not clamped: y
  // 100 gives -78. The far corner (1280, 872) still counts as inside.
  const Case cases[] = {
      {{0, 152}, {0, 0}, true},
      {{1280, 872}, {1920, 1080}, true},
      {{640, 512}, {960, 540}, true},
      {{640, 100}, {960, (100 - 152) * 1.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
    eng::Vector2 l = box.WindowToLogical(c.window);
    EXPECT_NEAR(l.x, c.logical.x, 1e-3f);
    EXPECT_NEAR(l.y, c.logical.y, 1e-3f);
    eng::Vector2 back = box.LogicalToWindow(l);
    EXPECT_NEAR(back.x, c.window.x, 1e-3f);
    EXPECT_NEAR(back.y, c.window.y, 1e-3f);
    EXPECT_EQ(box.ContainsWindowPoint(c.window), c.inside);
  }
}

}  // namespace
