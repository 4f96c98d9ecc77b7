// The window's backend keeps the frame's draws that stood still in one texture and skips
// blending for images without a transparent pixel. Neither may change a pixel: each
// frame is drawn by a caching backend and by a plain one, side by side, and compared.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderBackend.h"
#include "support/DrawListKit.h"

namespace eng {
namespace {

constexpr int kW = 320, kH = 180;

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlRenderBackend> backend;
  explicit Target(bool cache) { backend = std::make_unique<SdlRenderBackend>(renderer, cache); }
  ~Target() {
    backend.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  const uint32_t* pixel(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4 + x;
  }
};

using testsupport::Image;
using testsupport::Quad;

class StillLayerTest : public ::testing::Test {
 protected:
  Letterbox box = Letterbox::Fit(kW, kH);
  Target cached{true}, plain{false};

  // Draws the list on both and reports the first pixel that differs.
  void DrawBoth(const DrawList& list) {
    cached.backend->Draw(list, box);
    plain.backend->Draw(list, box);
    SDL_RenderFlush(cached.renderer);
    SDL_RenderFlush(plain.renderer);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (*cached.pixel(x, y) != *plain.pixel(x, y)) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << *cached.pixel(x, y) << " cached, "
                        << *plain.pixel(x, y) << " drawn";
          return;
        }
  }
};

TEST_F(StillLayerTest, CachedStillLayersLookExactlyAsDrawnAndFollowEveryChange) {
  auto backdrop = Image(0xFF204060u, 0xFF305070u, 16);  // opaque
  auto lawn = Image(0xFF40A040u, 0x8040A040u);          // half transparent pixels
  auto walker = Image(0xFFE0C080u, 0x00000000u);
  auto badge = Image(0xFFFFFF00u, 0x40FF00FFu);
  auto banner = Image(0xFF808080u, 0xC0000000u);
  auto dusk = Image(0xFF402020u, 0xFF503030u, 16);
  // Logical pixels; the window here is a sixth of the logical screen. The badge lies on the
  // lawn and in the walker's way, and both are drawn before it; the banner and the text meet
  // neither.
  auto frame = [&](float walkerX, Color lawnTint, const Sprite* back) {
    DrawList list;
    list.clearColor = {0.1f, 0.1f, 0.1f, 1};
    Quad(list, {0, 0, 1920, 1080}, back);
    Quad(list, {300, 300, 900, 500}, lawn.get(), lawnTint);
    Quad(list, {walkerX, 400, 240, 240}, walker.get());
    Quad(list, {700, 400, 100, 100}, badge.get());
    Quad(list, {1500, 50, 300, 100}, banner.get());
    TextBlock t;
    t.text = "Still";
    t.rect = {100, 900, 400, 100};
    list.AddText(t);
    return list;
  };
  struct Step {
    const char* what;
    float walkerX;
    Color lawnTint;
    const Sprite* backdrop;
    size_t fromCache;  // draws the caching backend takes from its texture
  };
  const Color white = Color::White(), dim{0.6f, 0.6f, 0.6f, 0.7f};
  const Step steps[] = {
      {"first frame: nothing to compare with", 100, white, backdrop.get(), 0},
      {"all but the walker stood still: composed", 130, white, backdrop.get(), 5},
      {"the walker reaches the badge, which is drawn after it", 500, white, backdrop.get(), 4},
      {"still in the badge's way: reused", 530, white, backdrop.get(), 4},
      {"the lawn's tint changed, and the badge lies on it", 130, dim, backdrop.get(), 3},
      {"the lawn stood still again: composed anew", 160, dim, backdrop.get(), 5},
      {"another backdrop, under everything", 190, dim, dusk.get(), 0},
      {"everything stood still", 190, dim, dusk.get(), 6},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    DrawBoth(frame(s.walkerX, s.lawnTint, s.backdrop));
    EXPECT_EQ(cached.backend->drawsFromCache(), s.fromCache);
    EXPECT_EQ(plain.backend->drawsFromCache(), 0u);
  }
  backdrop->pixels[0] = 0xFFFFFFFFu;
  ++backdrop->version;
  SCOPED_TRACE("a repainted backdrop is drawn anew");
  DrawBoth(frame(190, dim, backdrop.get()));
  EXPECT_EQ(cached.backend->drawsFromCache(), 0u);
  DrawBoth(frame(190, dim, backdrop.get()));
  EXPECT_EQ(cached.backend->drawsFromCache(), 6u);
}

TEST_F(StillLayerTest, ASpriteReplacedInPlaceShowsItsNewPicture) {
  // Same address, size and version: only the serial tells the backends it is another picture.
  auto image = Image(0xFF2040C0u, 0xFF2040C0u, 16);
  DrawList list;
  Quad(list, {0, 0, 1920, 1080}, image.get());
  DrawBoth(list);
  DrawBoth(list);
  *image = *Image(0xFFC04020u, 0xFFC04020u, 16);
  ASSERT_EQ(image->version, 0u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "the frame it changed" : "the frame after");
    DrawBoth(list);
    EXPECT_EQ(*plain.pixel(kW / 2, kH / 2), 0xFFC04020u);
    EXPECT_EQ(*cached.pixel(kW / 2, kH / 2), 0xFFC04020u);
  }
}

TEST_F(StillLayerTest, SmallStillLayersAreDrawnAsTheyAre) {
  // Copying a window-sized texture costs more than drawing a small image again.
  auto small = Image(0xFFFFFFFFu, 0xFF000000u);
  DrawList list;
  Quad(list, {10, 10, 200, 200}, small.get());
  for (int i = 0; i < 3; ++i) DrawBoth(list);
  EXPECT_EQ(cached.backend->drawsFromCache(), 0u);
}

TEST_F(StillLayerTest, OnlyFullyOpaqueImagesAtFullOpacityHideWhatLiesBelow) {
  struct Case {
    const char* what;
    uint32_t corner;  // the image's top-left pixel; the rest is opaque blue
    float alpha;      // the quad's
    bool red;         // the red background shows through at the top-left
  };
  const Case cases[] = {
      {"opaque image, full opacity", 0xFF0000FFu, 1, false},
      {"opaque image, half opacity", 0xFF0000FFu, 0.5f, true},
      {"one clear pixel", 0x000000FFu, 1, true},
  };
  // Each case's image lives to the end: the backend knows images by address and version.
  std::vector<std::shared_ptr<Sprite>> images;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = images.emplace_back(Image(0xFF0000FFu, 0xFF0000FFu, 2));
    image->pixels[0] = c.corner;
    DrawList list;
    list.clearColor = {1, 0, 0, 1};
    Quad(list, {0, 0, 1920, 1080}, image.get(), {1, 1, 1, c.alpha});
    plain.backend->Draw(list, box);
    SDL_RenderFlush(plain.renderer);
    const uint32_t p = *plain.pixel(2, 2);
    EXPECT_EQ(((p >> 16) & 0xFF) > 0x40, c.red) << std::hex << p;
  }
}

}  // namespace
}  // namespace eng
