// Pictures painted by rows on several threads, ahead of time or at once, are exactly what
// eng::Shapes::Paint paints, whichever thread ends up painting which row and whichever
// picture is asked for first.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/foundation/PaintAhead.h"
#include "engine/render/Shapes.h"

namespace {

using content::paint::PaintAhead;

eng::Color Swirl(float x, float y) {
  return {0.5f + 0.5f * std::sin(x * 0.37f + y * 0.11f), std::fmod(x * y, 1.f), y / 97.f, 0.25f + x / 400.f};
}
eng::Color Rings(float x, float y) {
  float d = std::hypot(x - 20, y - 30);
  return {std::fabs(std::sin(d)), 0.2f, 0.9f, d < 25 ? 1.f : 0.f};
}

void ExpectSame(const eng::Sprite& made, const eng::Sprite& expected) {
  made.Realise();
  expected.Realise();
  EXPECT_EQ(made.name, expected.name);
  EXPECT_EQ(made.width, expected.width);
  EXPECT_EQ(made.height, expected.height);
  EXPECT_EQ(made.pixelsPerUnit, expected.pixelsPerUnit);
  EXPECT_EQ(made.pivot.x, expected.pivot.x);
  EXPECT_EQ(made.pivot.y, expected.pivot.y);
  EXPECT_EQ(made.pixels, expected.pixels);
}

TEST(PaintAhead, PaintsWhatShapesPaintPaintsAheadOrAtOnceInEitherOrder) {
  const auto swirl = eng::Shapes::Paint("swirl", 301, 97, Swirl, 72);
  const auto rings = eng::Shapes::Paint("rings", 40, 61, Rings, 0);  // no pixels-per-unit: the default
  struct Case {
    const char* what;
    PaintAhead::When when;
    bool ringsFirst;
    bool later;  // handed out at once, taken when the pixels are first needed
  };
  const Case cases[] = {{"ahead, in order", PaintAhead::When::Ahead, false, false},
                        {"ahead, the second asked for first", PaintAhead::When::Ahead, true, false},
                        {"at once", PaintAhead::When::Now, false, false},
                        {"at once, the second first", PaintAhead::When::Now, true, false},
                        {"when asked", PaintAhead::When::Asked, false, false},
                        {"when asked, the second first", PaintAhead::When::Asked, true, false},
                        {"when first needed", PaintAhead::When::Asked, true, true},
                        {"ahead, when first needed", PaintAhead::When::Ahead, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaintAhead painting({{"swirl", 301, 97, Swirl, 72}, {"rings", 40, 61, Rings, 0}}, c.when);
    auto get = [&](size_t i) { return c.later ? painting.Later(i) : painting.Take(i); };
    if (c.ringsFirst) ExpectSame(*get(1), *rings);
    ExpectSame(*get(0), *swirl);
    ExpectSame(*get(1), *rings);
    EXPECT_EQ(painting.Take(0), painting.Take(0)) << "one sprite, however often it is taken";
    EXPECT_EQ(painting.Later(0), painting.Take(0));
    EXPECT_EQ(painting.Take(2), nullptr);
    EXPECT_EQ(painting.Later(2), nullptr);
  }
  ExpectSame(*content::paint::PaintOnAllCores("swirl", 301, 97, Swirl, 72), *swirl);
}

TEST(PaintAhead, APictureNeverNeededWhileItsPaintingLastsStaysUnpainted) {
  std::shared_ptr<eng::Sprite> kept;
  {
    PaintAhead painting({{"swirl", 301, 97, Swirl, 72}}, PaintAhead::When::Asked);
    kept = painting.Later(0);
  }
  kept->Realise();  // nobody is left to paint it: nothing happens
  EXPECT_TRUE(kept->pixels.empty());
  EXPECT_EQ(kept->width, 301);
}

TEST(PaintAhead, PacksColoursExactlyAsShapesPackDoes) {
  // Around every rounding edge of a channel (k + 0.5) / 255, and beyond the range.
  std::vector<float> values = {0.f, 1.f, -0.f, -1e-30f, 1e-30f, 2.f, -3.f, 0.5f, 1.f / 3, 1e-7f, 0.999999f};
  for (int k = 0; k < 256; ++k) {
    float edge = (k + 0.5f) / 255.f;
    values.insert(values.end(), {edge, std::nextafter(edge, 0.f), std::nextafter(edge, 1.f), k / 255.f});
  }
  for (float v : values) {
    SCOPED_TRACE(v);
    for (eng::Color c : {eng::Color{v, 0.25f, 0.75f, 1}, eng::Color{0, v, 1, v}, eng::Color{v, v, v, 0.5f}})
      EXPECT_EQ(content::paint::Pack(c), eng::Shapes::Pack(c));
  }
}

TEST(PaintAhead, APaintingNobodyTakesStopsWhenItGoes) {
  // Many rows, so the painters are still at it when it is destroyed; this must not wait for
  // them to finish nor leave them running.
  for (int i = 0; i < 3; ++i) PaintAhead painting({{"big", 2000, 2000, Swirl, 100}}, PaintAhead::When::Ahead);
}

}  // namespace
