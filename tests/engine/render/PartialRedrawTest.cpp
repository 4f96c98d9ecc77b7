// Where the output keeps its picture, the window's backend draws only what changed since
// the frame it holds. That may never change a pixel: every frame is drawn by a backend that
// draws only the changes and by one that draws everything, and the two are compared, with
// SDL's OpenGL renderer (software GL, no display needed) as the window uses it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/skeleton/Attachment.h"
#include "support/DrawListKit.h"
#include "support/OffscreenVideo.h"

namespace eng {
namespace {

constexpr int kW = 640, kH = 360;

using testsupport::AtlasQuad;
using testsupport::Image;
using testsupport::Quad;

// A hidden window with SDL's OpenGL renderer, drawing into canvases that keep their pixels.
struct GlOutput {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> canvases;
  std::unique_ptr<SdlRenderBackend> backend;
  GlOutput(bool cache, int canvasCount) {
    window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return;
    for (int i = 0; i < canvasCount; ++i) {
      canvases.push_back(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH));
      // Whatever a canvas held before its first frame: garbage a backend must not trust.
      SDL_SetRenderTarget(renderer, canvases.back());
      SDL_SetRenderDrawColor(renderer, 200, 0, 200, 255);
      SDL_RenderClear(renderer);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    backend = std::make_unique<SdlRenderBackend>(renderer, cache);
  }
  ~GlOutput() {
    backend.reset();
    for (SDL_Texture* t : canvases)
      if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  bool ok() const {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "opengl" &&
           canvases.size() > 0 && canvases.back() != nullptr;
  }
  std::vector<uint32_t> Draw(const DrawList& list, int canvas, int keptAge) {
    SDL_SetRenderTarget(renderer, canvases[canvas]);
    backend->Draw(list, Letterbox::Fit(kW, kH), keptAge);
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return pixels;
  }
};

class PartialRedrawTest : public testsupport::OffscreenVideoTest {};

void ExpectSame(const std::vector<uint32_t>& partial, const std::vector<uint32_t>& whole) {
  for (size_t i = 0; i < whole.size(); ++i)
    if (partial[i] != whole[i]) {
      ADD_FAILURE() << "pixel " << i % kW << "," << i / kW << ": " << std::hex << partial[i] << " drawn in part, "
                    << whole[i] << " drawn whole";
      return;
    }
}

// The frames of a little scene: a still backdrop and lawn, a walker and a spark that move,
// appear and go, a badge drawn after the walker, a batch of overlapping quads (as a skeleton's
// shapes come) of which one moves, a text that changes, a pair of quads in one draw far apart
// that move apart, atlas shapes (drawn as their outlines) of which one turns over the other,
// and a see-through veil drawn last over much of it, so it lies partly inside every part
// drawn again.
struct Scene {
  std::shared_ptr<Sprite> backdrop = Image(0xFF204060u, 0xFF305070u, 16);
  std::shared_ptr<Sprite> dusk = Image(0xFF402020u, 0xFF503030u, 16);
  std::shared_ptr<Sprite> lawn = Image(0xFF40A040u, 0x8040A040u);
  std::shared_ptr<Sprite> walker = Image(0xFFE0C080u, 0x00000000u);
  std::shared_ptr<Sprite> walkerTurned = Image(0xFF80C0E0u, 0x00000000u);
  std::shared_ptr<Sprite> badge = Image(0xFFFFFF00u, 0x40FF00FFu);
  std::shared_ptr<Sprite> parts = Image(0xC0C08040u, 0x60406080u);
  std::shared_ptr<Sprite> spark = Image(0xFFFF8000u, 0x80FFFFFFu);
  std::shared_ptr<Sprite> veil = Image(0x30FFFFFFu, 0x20000000u, 4);
  Attachment ellipse, bar;
  const ShapeAtlas::Entry* round = nullptr;
  const ShapeAtlas::Entry* stick = nullptr;
  Scene() {
    ellipse.AddEllipse({0, 0}, 1.5f, 0.8f, 0.3f, Color::White());
    bar.AddRect({0, 0}, 2.4f, 0.5f, 0.2f, 0, {0.9f, 0.5f, 0.2f, 0.85f});
    round = ShapeAtlas::For(ellipse.parts[0], 24);
    stick = ShapeAtlas::For(bar.parts[0], 24);
  }
  struct Step {
    const char* what;
    float walkerX;
    float sparkX;  // < 0: no spark
    float armY;    // the batch's moving quad
    Color lawnTint;
    bool dusk;
    const char* text;
    bool drawsAll;           // the backend that may draw in part draws everything
    bool turned = false;     // the walker shows another picture in the same place
    float pairApart = 0;     // how far the pair's quads have moved apart
    float stickTurn = 0.4f;  // the turning atlas shape
  };
  DrawList Frame(const Step& s) const {
    DrawList list;
    list.clearColor = {0.1f, 0.1f, 0.1f, 1};
    Quad(list, {0, 0, 1920, 1080}, s.dusk ? dusk.get() : backdrop.get());
    Quad(list, {300, 300, 900, 500}, lawn.get(), s.lawnTint);
    Quad(list, {s.walkerX, 400, 240, 240}, s.turned ? walkerTurned.get() : walker.get());
    if (s.sparkX >= 0) Quad(list, {s.sparkX, 350, 90, 90}, spark.get(), {1, 0.5f, 0.5f, 0.8f});
    Quad(list, {700, 400, 100, 100}, badge.get());
    // One command: a body, an arm over it that moves, a head over both.
    Quad(list, {1300, 500, 120, 200}, parts.get());
    Quad(list, {1380, s.armY, 120, 40}, parts.get(), {0.8f, 0.9f, 1, 1});
    Quad(list, {1320, 420, 80, 90}, parts.get(), {1, 1, 1, 0.9f});
    // One command whose two quads lie far apart, each straddling the lawn's edge.
    Quad(list, {250 - s.pairApart, 700 + s.pairApart / 4, 110, 130}, parts.get(), {0.6f, 1, 0.7f, 0.9f});
    Quad(list, {1150 + s.pairApart, 250, 110, 130}, parts.get(), {0.6f, 1, 0.7f, 0.9f});
    // Atlas shapes in one command: a still one, and one turning over it and over the lawn's edge.
    if (round && stick) {
      AtlasQuad(list, *round, {1050, 760}, 0.2f, 60, {0.8f, 0.6f, 1, 1});
      AtlasQuad(list, *stick, {1110, 790}, s.stickTurn, 60, Color::White());
    }
    TextBlock t;
    t.text = s.text;
    t.rect = {100, 900, 600, 100};
    t.shadowColor = {0, 0, 0, 0.6f};
    list.AddText(t);
    // Still, but over draws drawn anew, so never taken into the cache.
    Quad(list, {200, 330, 1350, 560}, veil.get(), {1, 1, 1, 0.5f});
    return list;
  }
};

TEST_F(PartialRedrawTest, FramesDrawnInPartLookExactlyAsDrawnWhole) {
  GlOutput partial(true, 2), whole(false, 1);
  if (!partial.ok() || !whole.ok()) GTEST_SKIP() << "no OpenGL renderer offscreen";
  Scene scene;
  const Color white = Color::White(), dim{0.6f, 0.6f, 0.6f, 0.7f};
  using Step = Scene::Step;
  const Step steps[] = {
      {"first frame: the canvas holds garbage", 100, -1, 560, white, false, "Wave 1", true},
      {"the walker moves", 130, -1, 560, white, false, "Wave 1", false},
      {"a spark appears under the badge", 160, 680, 560, white, false, "Wave 1", false},
      {"spark and walker move into the badge", 620, 650, 560, white, false, "Wave 1", false},
      {"the arm moves under the head, the text changes", 620, 650, 470, white, false, "Wave 2", false},
      {"the spark goes", 620, -1, 470, white, false, "Wave 2", false},
      {"the lawn's tint changes under the badge", 620, -1, 470, dim, false, "Wave 2", false},
      {"nothing changes", 620, -1, 470, dim, false, "Wave 2", false},
      {"another backdrop under everything", 620, -1, 470, dim, true, "Wave 2", true},
      {"the walker walks off the lawn", 1500, -1, 520, dim, true, "Wave 3", false},
      {"the walker turns where it stands: only its picture changes", 1500, -1, 520, dim, true, "Wave 3", false, true},
      {"and turns back", 1500, -1, 520, dim, true, "Wave 3", false},
      {"the pair in one draw moves apart, each quad on its own", 1500, -1, 520, dim, true, "Wave 3", false, false, 40},
      {"the atlas shape turns over the other one", 1500, -1, 520, dim, true, "Wave 3", false, false, 40, 1.1f},
      {"a spark appears on the lawn's edge, under the veil's", 1500, 1160, 520, dim, true, "Wave 3", false, false, 40,
       1.1f},
      {"the spark and the walker move across the pair, the shape turns on", 1120, 1190, 520, dim, true, "Wave 3", false,
       false, 40, 1.9f},
      {"the spark vanishes, the pair moves on", 1120, -1, 520, dim, true, "Wave 3", false, false, 90, 1.9f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const DrawList list = scene.Frame(s);
    ExpectSame(partial.Draw(list, 0, 1), whole.Draw(list, 0, 0));
    EXPECT_EQ(whole.backend->redrawnShare(), 1.0);
    if (s.drawsAll) {
      EXPECT_EQ(partial.backend->redrawnShare(), 1.0);
    } else {
      EXPECT_LT(partial.backend->redrawnShare(), 1.0);
    }
    if (std::string(s.what) == "nothing changes") {
      EXPECT_EQ(partial.backend->redrawnShare(), 0.0);
    }
  }
  // The lawn's new tint and the turned walker's picture were drawn into the still layers'
  // cache in part, not by composing it anew.
  EXPECT_GE(partial.backend->cachePatches(), 2u);
}

TEST_F(PartialRedrawTest, AnOutputHoldingAnOlderFrameGetsEveryChangeSinceThen) {
  // Two canvases taken in turn, as buffers swapped on each present: each holds the frame
  // before last, so a frame draws the changes of two frames.
  GlOutput partial(true, 2), whole(false, 1);
  if (!partial.ok() || !whole.ok()) GTEST_SKIP() << "no OpenGL renderer offscreen";
  Scene scene;
  const Color white = Color::White();
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Scene::Step s{"",
                        100.f + 60.f * frame,
                        frame % 3 == 0 ? -1.f : 500.f + 40.f * frame,
                        frame < 4 ? 560.f : 470.f,
                        white,
                        false,
                        frame < 5 ? "Wave 1" : "Wave 2",
                        false};
    const DrawList list = scene.Frame(s);
    // The first two frames find their canvas as it was never drawn by this backend.
    ExpectSame(partial.Draw(list, frame % 2, frame < 2 ? 0 : 2), whole.Draw(list, 0, 0));
    if (frame >= 2) {
      EXPECT_LT(partial.backend->redrawnShare(), 1.0);
    }
  }
}

// A frame's atlas shapes are found once, while the frame is described, and drawn from what
// was kept then (their outlines already in window pixels): every frame, drawn in part from
// those, must show what a backend that describes nothing, and looks each shape up as it
// draws it, shows, also where a frame keeps only some of a shape's triangles, or a run
// reuses a shape's corners in other triangles.
TEST_F(PartialRedrawTest, ShapesDrawnFromTheFramesDescriptionLookAsLookedUpAfresh) {
  ShapeAtlas::Clear();
  GlOutput partial(true, 2), whole(false, 1);
  if (!partial.ok() || !whole.ok()) GTEST_SKIP() << "no OpenGL renderer offscreen";
  Attachment body, blob;
  body.AddEllipse({0, 0}, 1.5f, 0.8f, 0.3f, Color::White());
  blob.AddRect({0, 0}, 2.0f, 1.2f, 0.3f, -0.4f, Color::White());
  const ShapeAtlas::Entry* a = ShapeAtlas::For(body.parts[0], 24);
  const ShapeAtlas::Entry* b = ShapeAtlas::For(blob.parts[0], 24);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->page, b->page);
  const auto backdrop = testsupport::Image(0xFF204060u, 0xFF305070u, 16);
  struct Step {
    const char* what;
    float x;     // the moving shape
    float turn;  // of the turning one
    Color tint;  // of the tinted one
    bool reuse;  // a run that draws a shape's corners again in another triangle
  };
  const Step steps[] = {
      {"first frame", 300, 0, Color::White(), false},
      {"one shape moves", 340, 0, Color::White(), false},
      {"one turns", 340, 0.6f, Color::White(), false},
      {"one is tinted see-through", 340, 0.6f, {0.9f, 0.4f, 0.7f, 0.45f}, false},
      {"a run reuses a shape's corners", 340, 0.6f, {0.9f, 0.4f, 0.7f, 0.45f}, true},
      {"the moving shape crosses the others", 900, 1.4f, {0.3f, 0.8f, 0.6f, 1}, true},
      {"nothing changes", 900, 1.4f, {0.3f, 0.8f, 0.6f, 1}, true},
      {"back, one run", 420, -2.2f, Color::White(), false},
  };
  // The entry's quad at origin, turned and scaled, as the frame builder lays it out.
  auto quad = [](const ShapeAtlas::Entry& e, Vector2 origin, float turn, float scale, Color tint,
                 std::vector<DrawVertex>& v) {
    const Vector2 ex{std::cos(turn) * scale, std::sin(turn) * scale};
    const Vector2 ey{std::sin(turn) * scale, -std::cos(turn) * scale};
    auto at = [&](float x, float y) { return origin + ex * x + ey * y; };
    const Vector2 lo = e.boxMin, hi = e.boxMax;
    v.insert(v.end(), {{at(lo.x, lo.y), tint, {e.uvMin.x, e.uvMax.y}},
                       {at(hi.x, lo.y), tint, {e.uvMax.x, e.uvMax.y}},
                       {at(hi.x, hi.y), tint, {e.uvMax.x, e.uvMin.y}},
                       {at(lo.x, hi.y), tint, {e.uvMin.x, e.uvMin.y}}});
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    DrawList list;
    list.clearColor = {0.1f, 0.1f, 0.1f, 1};
    testsupport::Quad(list, {0, 0, 1920, 1080}, backdrop.get());
    std::vector<DrawVertex> v;
    quad(*a, {s.x, 500}, 0.2f, 90, Color::White(), v);
    quad(*b, {700, 480}, s.turn, 110, Color::White(), v);
    quad(*a, {1000, 520}, -0.5f, 80, s.tint, v);
    std::vector<uint32_t> idx;
    for (uint32_t k = 0; k < 3; ++k) idx.insert(idx.end(), {4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3});
    // A triangle from the first shape's corners, before and after the shapes: the first
    // starts where that shape starts, and neither is a shape's quad.
    if (s.reuse) {
      idx.insert(idx.begin(), {0, 2, 9});
      idx.insert(idx.end(), {0, 2, 9});
    }
    list.AddTriangles(v.data(), v.size(), idx.data(), idx.size(), a->page);
    ExpectSame(partial.Draw(list, 0, 1), whole.Draw(list, 0, 0));
  }
}

// An atlas shape is drawn as its outline, so a partial frame draws again round the outline,
// not round its quad, whose clear corners reach well past the shape when it is turned.
TEST_F(PartialRedrawTest, AMovingShapeIsDrawnAgainRoundItsOutlineNotItsQuad) {
  ShapeAtlas::Clear();
  GlOutput partial(true, 2), whole(false, 1);
  if (!partial.ok() || !whole.ok()) GTEST_SKIP() << "no OpenGL renderer offscreen";
  Attachment round, oval;
  round.AddEllipse({0, 0}, 1, 1, 0, Color::White());
  oval.AddEllipse({0, 0}, 1.5f, 0.8f, 0, Color::White());
  const ShapeAtlas::Entry* disc = ShapeAtlas::For(round.parts[0], 100);
  const ShapeAtlas::Entry* egg = ShapeAtlas::For(oval.parts[0], 100);
  ASSERT_TRUE(disc && egg);
  const auto backdrop = testsupport::Image(0xFF204060u, 0xFF305070u, 16);
  struct Case {
    const char* what;
    const ShapeAtlas::Entry* e;
    float turn;
  };
  const Case cases[] = {{"a disc turned an eighth", disc, 0.785f},
                        {"an oval turned an eighth", egg, 0.785f},
                        {"an oval turned three eighths", egg, 2.36f}};
  constexpr float kScale = 300;
  const Letterbox box = Letterbox::Fit(kW, kH);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto frame = [&](float x) {
      DrawList list;
      list.clearColor = {0.1f, 0.1f, 0.1f, 1};
      testsupport::Quad(list, {0, 0, 1920, 1080}, backdrop.get());
      AtlasQuad(list, *c.e, {x, 540}, c.turn, kScale, Color::White());
      return list;
    };
    for (float x : {900.f, 906.f}) {
      const DrawList list = frame(x);
      ExpectSame(partial.Draw(list, 0, 1), whole.Draw(list, 0, 0));
    }
    // The quad's box in the window, as its triangles' boxes would have marked it.
    const DrawList list = frame(906);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const DrawVertex& v : list.vertices) {
      if (&v - list.vertices.data() < 4) continue;  // the backdrop's
      const Vector2 p = box.LogicalToWindow(v.position);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const double quadBox = static_cast<double>(x1 - x0) * (y1 - y0);
    ASSERT_LT(partial.backend->redrawnShare(), 1.0);
    EXPECT_LT(partial.backend->redrawnShare() * kW * kH, 0.8 * quadBox);
  }
}

TEST_F(PartialRedrawTest, AnUnknownOrTooOldPictureIsDrawnWhole) {
  GlOutput partial(true, 1);
  if (!partial.ok()) GTEST_SKIP() << "no OpenGL renderer offscreen";
  Scene scene;
  const Scene::Step a{"", 100, -1, 560, Color::White(), false, "Wave 1", false};
  Scene::Step b = a;
  b.walkerX = 140;
  struct Case {
    const char* what;
    int keptAge;
    bool whole;
  };
  const Case cases[] = {
      {"not known", 0, true},
      {"the last frame", 1, false},
      {"older than the changes kept", 9, true},
  };
  partial.Draw(scene.Frame(a), 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    partial.Draw(scene.Frame(b), 0, 1);
    partial.Draw(scene.Frame(a), 0, c.keptAge);
    EXPECT_EQ(partial.backend->redrawnShare() == 1.0, c.whole);
  }
}

TEST(PartialRedrawSoftwareTest, SdlsSoftwareRendererAlwaysDrawsEverything) {
  // Its clipped, scaled copies sample other pixels than whole ones would.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    SdlRenderBackend backend(renderer, true);
    Scene scene;
    Scene::Step s{"", 100, -1, 560, Color::White(), false, "Wave 1", false};
    for (int frame = 0; frame < 3; ++frame) {
      s.walkerX += 30;
      backend.Draw(scene.Frame(s), Letterbox::Fit(320, 180), 1);
      EXPECT_EQ(backend.redrawnShare(), 1.0);
    }
    EXPECT_GT(backend.drawsFromCache(), 0u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(DamageTest, ChangesMarkWhereEitherFrameDrawsSomethingTheOtherDoesNot) {
  // Pieces in drawing order on a 400 x 100 grid; each box is 20 pixels wide.
  auto piece = [](uint64_t hash, float x) { return DrawnPiece{hash, Rect{x, 10, 20, 20}}; };
  const DrawnPiece a = piece(1, 0), b = piece(2, 100), c = piece(3, 200), d = piece(4, 300);
  const DrawnPiece movedB = piece(5, 140), overB = piece(6, 110);
  // Pieces sharing a box, as a shape's two triangles share its outline's.
  const DrawnPiece bTwin = piece(7, 100), bOther = piece(8, 100), u1 = piece(9, 100), u2 = piece(10, 100),
                   v1 = piece(11, 140), v2 = piece(12, 140);
  struct Case {
    const char* what;
    std::vector<DrawnPiece> before, now;
    std::vector<float> marked;  // x of the probes that must be marked; the others must not
  };
  // Probes 4 pixels wide, inside one box each (112: where b and overB meet).
  const float probes[] = {8, 108, 148, 208, 308, 112};
  const Case cases[] = {
      {"the same frame", {a, b, c}, {a, b, c}, {}},
      {"one moved", {a, b, c}, {a, movedB, c}, {108, 112, 148}},
      {"one appeared in the middle", {a, c}, {a, b, c}, {108, 112}},
      {"one went", {a, b, c, d}, {a, c, d}, {108, 112}},
      // Apart, the order of two draws changes no pixel; one of them marks its box anyway.
      {"two apart swapped their order", {a, b, c, d}, {a, c, b, d}, {108, 112}},
      {"two overlapping swapped their order", {a, b, overB, d}, {a, overB, b, d}, {108, 112}},
      {"everything new", {a, b}, {c, d}, {8, 108, 112, 208, 308}},
      {"nothing before", {}, {a}, {8}},
      {"a unit of two pieces sharing a box moved", {a, u1, u2, c}, {a, v1, v2, c}, {108, 112, 148}},
      {"the second of two pieces sharing a box changed, the first kept",
       {a, b, bTwin, c},
       {a, b, bOther, c},
       {108, 112}},
      {"a unit of two went, one of two came", {a, u1, u2, c}, {a, v1, c}, {108, 112, 148}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DamageGrid grid;
    grid.Reset(400, 100);
    MarkChanges(k.before, k.now, grid);
    for (float x : probes) {
      const bool want = std::find(k.marked.begin(), k.marked.end(), x) != k.marked.end();
      EXPECT_EQ(grid.Touches(Rect{x, 15, 4, 4}), want) << "probe at " << x;
    }
  }
}

TEST(DamageTest, AnIndexFindsTheNextEqualPieceAsAScanWould) {
  // Sizes round the table's steps; hashes repeat every `period` pieces, as alike shapes do.
  struct Case {
    size_t pieces, period;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {7, 7}, {9, 3}, {300, 300}, {3000, 1000}, {5000, 4999}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.pieces << " pieces, hashes repeating every " << k.period);
    auto hashOf = [](size_t i) { return 0x9E3779B97F4A7C15ull * (i + 1) ^ (i << 40); };
    std::vector<DrawnPiece> pieces(k.pieces);
    for (size_t i = 0; i < k.pieces; ++i) pieces[i].hash = hashOf(i % k.period);
    PieceIndex index;
    index.Build(pieces);
    auto scan = [&](uint64_t hash, uint32_t from) {
      for (uint32_t i = from; i < pieces.size(); ++i)
        if (pieces[i].hash == hash) return i;
      return PieceIndex::kNone;
    };
    for (size_t q = 0; q < k.period; q += 1 + k.period / 97)
      for (uint32_t from :
           {0u, static_cast<uint32_t>(q), static_cast<uint32_t>(q + 1), static_cast<uint32_t>(k.pieces)})
        ASSERT_EQ(index.NextEqual(hashOf(q), from), scan(hashOf(q), from)) << "piece " << q << " from " << from;
    // Hashes no piece holds.
    for (size_t q = k.period; q < k.period + 500; ++q) ASSERT_EQ(index.NextEqual(hashOf(q), 0), PieceIndex::kNone);
  }
}

TEST(DamageTest, RectsCoverExactlyTheMarkedTilesWithoutOverlap) {
  DamageGrid grid;
  grid.Reset(100, 50);  // tiles of 8: the last column and row are cut short
  grid.Mark(Rect{3, 3, 10, 10});
  grid.Mark(Rect{90, 40, 30, 30});
  grid.Mark(Rect{40, 0, 8, 50});
  std::vector<int> covered(100 * 50, 0);
  for (const PixelRect& r : grid.Rects()) {
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, 100);
    ASSERT_LE(r.y + r.h, 50);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++covered[y * 100 + x];
  }
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool marked = grid.Touches(Rect{x + 0.25f, y + 0.25f, 0.5f, 0.5f});
      ASSERT_EQ(covered[y * 100 + x], marked ? 1 : 0) << x << "," << y;
    }
  EXPECT_TRUE(grid.Touches(Rect{99.5f, 49.5f, 0.2f, 0.2f}));
  EXPECT_FALSE(grid.Touches(Rect{60, 20, 10, 10}));
}

TEST(DamageTest, AFitCoversEveryMarkedTileWithRectanglesThatDoNotOverlap) {
  // Tiles are 8 pixels: boxes on whole tiles mark exactly those.
  struct Case {
    const char* what;
    std::vector<Rect> marks;
    double rectCost;
    size_t wantRects;   // 0: any number
    double wantPixels;  // 0: any
  };
  const Case cases[] = {
      {"nothing marked", {}, 1000, 0, 0},
      {"one box", {{16.5f, 16.5f, 30, 14}}, 1000, 1, 32 * 16},
      {"two far apart, rectangles cheap", {{0.5f, 0.5f, 15, 15}, {800.5f, 400.5f, 15, 15}}, 1000, 2, 2 * 16 * 16},
      {"two far apart, a rectangle dearer than the gap",
       {{0.5f, 0.5f, 15, 15}, {24.5f, 0.5f, 15, 15}},
       1000,
       1,
       40 * 16},
      {"an L whose corner would waste much",
       {{0.5f, 0.5f, 400, 15}, {0.5f, 0.5f, 15, 300}},
       1000,
       2,
       408 * 16 + 16 * 288},
      {"an L whose waste is under a rectangle's cost", {{0.5f, 0.5f, 40, 7}, {0.5f, 0.5f, 7, 40}}, 4000, 1, 48 * 48},
      {"a box over the window's last, short tiles", {{990, 590, 40, 40}}, 1000, 1, 19 * 21},
      {"a crowd", {}, 2000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    constexpr int W = 1003, H = 605;  // the last column and row of tiles cut short
    DamageGrid grid;
    grid.Reset(W, H);
    for (const Rect& r : c.marks) grid.Mark(r);
    if (std::string(c.what) == "a crowd")
      for (int i = 0; i < 300; ++i)
        grid.Mark(Rect{static_cast<float>(i * 37 % 990), static_cast<float>(i * 53 % 590), 9, 9});
    const std::vector<PixelRect> fit = grid.Fit(c.rectCost);
    EXPECT_EQ(fit.empty(), grid.empty());
    if (c.wantRects) {
      EXPECT_EQ(fit.size(), c.wantRects);
    }
    std::vector<uint8_t> covered(W * H, 0);
    double pixels = 0;
    for (const PixelRect& r : fit) {
      ASSERT_GT(r.w, 0);
      ASSERT_GT(r.h, 0);
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + r.w, W);
      ASSERT_LE(r.y + r.h, H);
      pixels += static_cast<double>(r.w) * r.h;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ASSERT_EQ(covered[y * W + x]++, 0) << "overlap at " << x << "," << y;
    }
    if (c.wantPixels) {
      EXPECT_EQ(pixels, c.wantPixels);
    }
    for (const PixelRect& t : grid.Rects())
      for (int y = t.y; y < t.y + t.h; ++y)
        for (int x = t.x; x < t.x + t.w; ++x) ASSERT_TRUE(covered[y * W + x]) << x << "," << y;
    // The crowd's scattered boxes: far fewer pixels than one box round them all.
    if (!c.wantPixels && !grid.empty()) {
      EXPECT_LT(pixels, 0.6 * W * H);
    }
  }
}

}  // namespace
}  // namespace eng
