// The painted backdrops may be painted faster (sums skipped where they cannot count, several
// cores at once, ahead of the scene that shows them) but never differently: their pixels are
// pinned here. Change a hash only together with the art, on purpose.
#include <gtest/gtest.h>

#include <cstdint>

#include "content/foundation/Battlefield.h"
#include "content/menu/TitleArt.h"
#include "engine/core/Sprite.h"

namespace {

uint64_t PixelHash(const eng::Sprite& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t p : s.pixels) h = (h ^ p) * 0x100000001b3ull;
  return h;
}

TEST(PaintedBackdrops, KeepTheirPixelsWhetherPaintedAheadOrWhenAskedFor) {
  // The launch card and the menu start them ahead; asking at once takes over the painting.
  content::PaintTitleArtAhead();
  content::PaintBattlefieldAhead();
  struct Case {
    const char* name;
    const eng::Sprite* (*paint)();
    int width, height;
    uint64_t hash;
  };
  const Case cases[] = {
      {"title backdrop", content::TitleBackdropSprite, 1280, 720, 0xf05222b8150b2226ull},
      {"title crest", content::TitleCrestSprite, 360, 240, 0xf39a33bec46211deull},
      {"battlefield", content::BattlefieldSprite, 1344, 756, 0xcfcc052fe3a1e287ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Sprite* s = c.paint();
    ASSERT_NE(s, nullptr);
    s->Realise();  // painted when first drawn
    EXPECT_EQ(s->width, c.width);
    EXPECT_EQ(s->height, c.height);
    EXPECT_EQ(PixelHash(*s), c.hash) << std::hex << PixelHash(*s);
    EXPECT_EQ(c.paint(), s) << "painted once, then shared";
  }
}

}  // namespace
