// Procedural pictures are painted when their pixels are first needed, not when made: what
// they show must not depend on when that is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/Shapes.h"

namespace {

// Blue switches with each whole column: x 0.5 gives 0, x 1.5 gives 1. Neighbouring columns
// therefore differ clearly.
eng::Color Stripes(float x, float y) { return {x / 8, y / 4, static_cast<int>(x) % 2 ? 1.f : 0.f, 0.5f}; }

TEST(PaintedLater, ShapesArePaintedOnceWhenRealisedWithWhatTheyWereMadeWith) {
  int calls = 0;
  float shade = 0.25f;
  // The count is captured by reference because the painter runs only later, in Realise, so calls
  // has to outlive that. The shade is captured by value and travels with the painter.
  auto s = eng::Shapes::Paint("stripes", 8, 4, [&calls, shade](float x, float y) {
    ++calls;
    eng::Color c = Stripes(x, y);
    c.g = shade;
    return c;
  });
  EXPECT_EQ(calls, 0) << "nothing is painted before the pixels are needed";
  EXPECT_EQ(s->width, 8);
  EXPECT_EQ(s->height, 4);
  s->Realise();
  EXPECT_EQ(calls, 32);
  s->Realise();
  EXPECT_EQ(calls, 32) << "painted once";
  ASSERT_EQ(s->pixels.size(), 32u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      // The painter is asked at pixel centres, so the first pixel is painted with (0.5, 0.5), not
      // (0, 0).
      eng::Color c = Stripes(x + 0.5f, y + 0.5f);
      c.g = shade;
      EXPECT_EQ(s->pixels[static_cast<size_t>(y) * 8 + x], eng::Shapes::Pack(c)) << x << "," << y;
    }
}

TEST(PaintedLater, StepsPaintedAfterComeInTheOrderTheyWereAdded) {
  struct Case {
    const char* label;
    bool realiseFirst;  // the picture is painted before the steps are added
  };
  const Case cases[] = {{"put off", false}, {"already painted", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto s = eng::Shapes::Paint("dot", 2, 1, [](float, float) { return eng::Color{1, 0, 0, 1}; });
    if (c.realiseFirst) s->Realise();
    std::vector<std::string> order;
    s->PaintAfter([&](eng::Sprite& img) {
      order.push_back("first");
      img.pixels[0] = 1;
    });
    s->PaintAfter([&](eng::Sprite& img) {
      order.push_back("second");
      // The result depends on the order: set to 1, then add 1, gives 2, while the reverse would
      // end at 1.
      img.pixels[0] += 1;
    });
    // On a picture already painted a step runs at once; otherwise it waits for Realise.
    EXPECT_EQ(order.size(), c.realiseFirst ? 2u : 0u);
    // For the picture already painted, this call must not run the steps a second time.
    s->Realise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(s->pixels.size(), 2u);
    EXPECT_EQ(s->pixels[0], 2u) << "over the picture, in order";
    EXPECT_EQ(s->pixels[1], eng::Shapes::Pack({1, 0, 0, 1}));
  }
}

TEST(PaintedLater, ACopyPaintsItselfNotTheOriginal) {
  auto s = eng::Shapes::Paint("dot", 3, 3, [](float, float) { return eng::Color::White(); });
  // The copy is taken while painting is still pending, so it carries the painter along and fills
  // its own pixels. The original stays unpainted and can still be realised afterwards, with the
  // same result.
  eng::Sprite copy = *s;
  copy.Realise();
  EXPECT_EQ(copy.pixels.size(), 9u);
  EXPECT_TRUE(s->pixels.empty());
  s->Realise();
  EXPECT_EQ(s->pixels, copy.pixels);
}

}  // namespace
