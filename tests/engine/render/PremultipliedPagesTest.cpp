// How the window's backend keeps the shape atlas's pages, with SDL's OpenGL renderer (software
// GL, no display needed). On GL they are uploaded premultiplied by their alpha and blended as
// such, which software GL fills faster; the picture must stay what plain alpha gave: each
// shape, composited attachment and see-through tint is drawn both ways over a patterned
// backdrop and the pixels compared. And a page that gains entries after it was uploaded has
// only the new places copied up, which must draw as a page uploaded whole.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/skeleton/Attachment.h"
#include "support/DrawListKit.h"
#include "support/OffscreenVideo.h"

namespace eng {
namespace {

using testsupport::AtlasQuad;

constexpr int kW = 320, kH = 200;

// A hidden window with SDL's OpenGL renderer, drawing into a canvas.
struct GlCanvas {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;
  std::unique_ptr<SdlRenderBackend> backend;
  explicit GlCanvas(bool premultiplied) {
    window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return;
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    backend = std::make_unique<SdlRenderBackend>(renderer);
    backend->SetPremultipliedPages(premultiplied);
  }
  ~GlCanvas() {
    backend.reset();
    if (canvas) SDL_DestroyTexture(canvas);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  bool ok() const {
    SDL_RendererInfo info;
    return renderer && canvas && SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "opengl";
  }
  std::vector<uint32_t> Draw(const DrawList& list) {
    SDL_SetRenderTarget(renderer, canvas);
    backend->Draw(list, Letterbox{kW, kH, 1, {0, 0}});
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return pixels;
  }
};

class PremultipliedPagesTest : public testsupport::OffscreenVideoTest {};

TEST_F(PremultipliedPagesTest, ShapesLookAsWithPlainAlpha) {
  GlCanvas plain(false), premultiplied(true);
  if (!plain.ok() || !premultiplied.ok()) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
  const auto backdrop = testsupport::Image(0xFF2060A0u, 0xFFC0A040u, 16);

  // One shape (coverage only), and an attachment of three overlapping parts in their own
  // colours, one of them see-through, composited into one image.
  Attachment single;
  single.AddEllipse({0, 0}, 1.5f, 0.8f, 0.3f, Color::White());
  Attachment group;
  group.AddEllipse({0, 0}, 1.4f, 1.0f, 0, {0.9f, 0.5f, 0.2f, 1});
  group.AddRect({0.6f, 0.2f}, 1.2f, 0.6f, 0.2f, 0.4f, {0.2f, 0.7f, 0.3f, 1});
  group.AddEllipse({-0.5f, -0.3f}, 0.5f, 0.4f, 0, {1, 1, 1, 0.5f});
  const ShapeAtlas::Entry* one = ShapeAtlas::For(single.parts[0], 24);
  const ShapePart* parts[3] = {&group.parts[0], &group.parts[1], &group.parts[2]};
  const ShapeAtlas::Entry* three = ShapeAtlas::ForGroup(parts, 3, 24);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(three, nullptr);

  struct Case {
    const char* what;
    const ShapeAtlas::Entry* entry;
    Color tint;
    int within;  // levels a channel may differ by
  };
  // Plain alpha filters a composited image's colours apart from its alpha, so where its edge
  // meets clear pixels (which carry their neighbours' colour) it may differ a little more; in
  // the game's pictures a few such edge pixels, where parts of different colours meet the
  // image's rim, differ by more (premultiplied filtering needs no borrowed colour there).
  const Case cases[] = {{"one shape, opaque white", one, Color::White(), 1},
                        {"one shape, opaque tint", one, {0.3f, 0.8f, 0.6f, 1}, 1},
                        {"one shape, see-through tint", one, {0.9f, 0.4f, 0.7f, 0.45f}, 1},
                        {"composited attachment", three, Color::White(), 2},
                        {"composited attachment, tinted", three, {0.7f, 0.9f, 0.8f, 1}, 2}};
  DrawList backdropOnly;
  backdropOnly.clearColor = {0.1f, 0.1f, 0.1f, 1};
  testsupport::Quad(backdropOnly, {0, 0, kW, kH}, backdrop.get());
  const std::vector<uint32_t> bare = plain.Draw(backdropOnly);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.clearColor = {0.1f, 0.1f, 0.1f, 1};
    testsupport::Quad(list, {0, 0, kW, kH}, backdrop.get());
    AtlasQuad(list, *c.entry, {80, 100}, 0, 30, c.tint);
    AtlasQuad(list, *c.entry, {200, 90}, 0.7f, 37.5f, c.tint);
    AtlasQuad(list, *c.entry, {250, 150}, -2.2f, 17, c.tint);
    const std::vector<uint32_t> a = plain.Draw(list), b = premultiplied.Draw(list);
    int worst = 0, beyondOne = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const int d = testsupport::ChannelDiff(a[i], b[i]);
      worst = std::max(worst, d);
      beyondOne += d > 1;
    }
    EXPECT_LE(worst, c.within);
    // Only the composited image's edges may differ beyond rounding.
    EXPECT_LE(beyondOne, 50);
    // The shapes were drawn at all.
    int shown = 0;
    for (size_t i = 0; i < a.size(); ++i) shown += a[i] != bare[i];
    EXPECT_GT(shown, 1000);
  }
}

TEST_F(PremultipliedPagesTest, EntriesAddedAfterAPageWasUploadedDrawAsIfUploadedWhole) {
  for (bool premultiplied : {true, false}) {
    SCOPED_TRACE(premultiplied ? "premultiplied" : "plain alpha");
    ShapeAtlas::Clear();
    GlCanvas grown(premultiplied);
    if (!grown.ok()) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
    Attachment first, later, group;
    first.AddEllipse({0, 0}, 1.5f, 0.8f, 0.3f, Color::White());
    later.AddRect({0, 0}, 2.0f, 1.2f, 0.3f, -0.4f, Color::White());
    group.AddEllipse({0, 0}, 1.4f, 1.0f, 0, {0.9f, 0.5f, 0.2f, 1});
    group.AddEllipse({0.5f, 0.3f}, 0.7f, 0.5f, 0, {0.2f, 0.3f, 0.9f, 1});
    const ShapeAtlas::Entry* a = ShapeAtlas::For(first.parts[0], 24);
    ASSERT_NE(a, nullptr);
    DrawList before;
    AtlasQuad(before, *a, {60, 60}, 0.2f, 30, {0.8f, 0.9f, 0.3f, 1});
    grown.Draw(before);
    // Entries written after the page went up: a shape, an attachment, a sprite's copy.
    const uint32_t version = a->page->version;
    const ShapeAtlas::Entry* b = ShapeAtlas::For(later.parts[0], 24);
    const ShapePart* parts[2] = {&group.parts[0], &group.parts[1]};
    const ShapeAtlas::Entry* c = ShapeAtlas::ForGroup(parts, 2, 24);
    const auto bar = testsupport::Image(0xFF30C040u, 0xC0E0E0E0u, 6);
    const ShapeAtlas::Entry* d = ShapeAtlas::ForSprite(*bar);
    ASSERT_TRUE(b && c && d);
    ASSERT_EQ(b->page, a->page);
    ASSERT_EQ(d->page, a->page);
    EXPECT_EQ(a->page->version, version);  // what was drawn from the page stays as it was
    ShapeAtlas::Written written;
    ASSERT_TRUE(ShapeAtlas::WrittenSince(a->page, 1, written));
    EXPECT_EQ(written.revision, 4u);
    EXPECT_GT(written.width, 0);

    DrawList after;
    AtlasQuad(after, *a, {60, 60}, 0.2f, 30, {0.8f, 0.9f, 0.3f, 1});
    AtlasQuad(after, *b, {170, 70}, -0.5f, 28, Color::White());
    AtlasQuad(after, *c, {250, 130}, 1.0f, 26, Color::White());
    const std::array<Vector2, 4> corners{Vector2{40, 180}, {130, 180}, {130, 150}, {40, 150}};
    std::array<Vector2, 4> uv{Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (Vector2& p : uv)
      p = {d->uvMin.x + p.x * (d->uvMax.x - d->uvMin.x), d->uvMin.y + p.y * (d->uvMax.y - d->uvMin.y)};
    after.AddQuad(corners, uv, Color::White(), d->page);
    GlCanvas whole(premultiplied);
    ASSERT_TRUE(whole.ok());
    const std::vector<uint32_t> x = grown.Draw(after), y = whole.Draw(after);
    int differ = 0;
    for (size_t i = 0; i < x.size(); ++i) differ += x[i] != y[i];
    EXPECT_EQ(differ, 0);
  }
  ShapeAtlas::Clear();
}

}  // namespace
}  // namespace eng
