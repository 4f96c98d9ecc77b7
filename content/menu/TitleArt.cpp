#include "content/menu/TitleArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/foundation/PaintAhead.h"
#include "content/foundation/PaintNoise.h"
#include "engine/core/Resources.h"
#include "engine/render/Shapes.h"

namespace content {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kPpu = kHeight / 10.f;  // the view is 10 units tall

using paint::Hash;
using paint::Mix;
using paint::Noise;
using paint::Shade;

float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// The ember sun sits low in the notch of the valley.
constexpr float kSunX = 0.f, kSunY = -0.35f;
constexpr float kLawnTop = -2.75f;
constexpr float kWallRight = -7.35f;
constexpr float kRoadLeft = 5.2f;

float FarRidge(float x) {
  return -0.55f + 0.055f * x * x + 0.32f * std::sin(x * 1.25f + 0.5f) + 0.14f * std::sin(x * 3.3f);
}
float NearRidge(float x) {
  return -1.55f + 0.04f * x * x + 0.22f * std::sin(x * 0.85f + 1.7f) + 0.07f * std::sin(x * 2.9f);
}

// The sky's colour before stars and sun: it depends on the height alone.
eng::Color SkyGradient(float y) {
  if (y > 1.2f) return Mix({0.3f, 0.16f, 0.36f, 1}, {0.06f, 0.07f, 0.2f, 1}, std::pow((y - 1.2f) / 3.8f, 0.8f));
  return Mix({0.98f, 0.56f, 0.27f, 1}, {0.3f, 0.16f, 0.36f, 1}, std::pow(std::max(0.f, y + 0.8f) / 2.f, 1.1f));
}

eng::Color Sky(float x, float y, eng::Color gradient) {
  eng::Color c = gradient;
  // Stars, only where the sky is dark enough.
  if (y > 1.6f) {
    int sx = static_cast<int>(std::floor(x * 9)), sy = static_cast<int>(std::floor(y * 9));
    float h = Hash(sx, sy);
    if (h > 0.985f) {
      float cx = (sx + 0.5f) / 9, cy = (sy + 0.5f) / 9;
      float d = std::hypot(x - cx, y - cy) * kPpu;
      float glow = std::clamp(1.6f - d, 0.f, 1.f) * Smooth(1.6f, 3.f, y) * (0.5f + 0.5f * Hash(sy, sx));
      c = Mix(c, {1, 0.96f, 0.86f, 1}, glow);
    }
  }
  // The sun and its haze, which ends 4.5 units out (beyond, both mixes add nothing).
  const float sx = (x - kSunX) * 0.8f, sy = y - kSunY;
  if (std::fabs(sx) >= 4.5f || std::fabs(sy) >= 4.5f) return c;
  float d = std::hypot(sx, sy);
  c = Mix(c, {1, 0.72f, 0.42f, 1}, std::max(0.f, 1 - d / 4.5f) * 0.55f);
  c = Mix(c, {1, 0.93f, 0.72f, 1}, std::clamp((1.15f - d) * kPpu * 0.5f, 0.f, 1.f));
  return c;
}

// What the painting of one column or one row shares, worked out once per column or row
// (the same sums the pixels would do, so the same values).
struct Column {
  float nearTop, farTop, hedge, treeX, tree;
};
struct Strip {
  float y;
  eng::Color sky;
};

Column ColumnAt(float x) {
  return {NearRidge(x), FarRidge(x), kLawnTop - 0.1f - 0.1f * std::fabs(std::sin(x * 2.6f)),
          std::fmod(x + 20, 0.55f) - 0.275f, Hash(static_cast<int>(std::floor((x + 20) / 0.55f)), 7)};
}

eng::Color Hills(float x, float y, const Column& col, const eng::Color& gradient) {
  float nearTop = col.nearTop;
  if (y < nearTop) {
    eng::Color c = Mix({0.13f, 0.21f, 0.17f, 1}, {0.09f, 0.14f, 0.12f, 1}, (nearTop - y) * 0.9f);
    // Warm rim light along the ridge, strongest towards the sun.
    float rim = std::clamp(1 - (nearTop - y) * 14, 0.f, 1.f) * std::max(0.f, 1 - std::fabs(x - kSunX) / 6.f);
    c = Mix(c, {0.95f, 0.55f, 0.3f, 1}, rim * 0.55f);
    // Dark pines standing on the near ridge.
    float tx = col.treeX;
    float tree = col.tree;
    if (tree > 0.45f) {
      float h = 0.35f + 0.3f * tree;
      float ty = y - (nearTop - 0.05f);
      if (ty > 0 && ty < h && std::fabs(tx) < 0.13f * (1 - ty / h)) c = Shade(c, 0.55f);
    }
    return c;
  }
  const eng::Color sky = Sky(x, y, gradient);
  if (y < col.farTop) {
    eng::Color haze = Mix({0.36f, 0.24f, 0.4f, 1}, sky, 0.35f);
    return Mix(haze, {0.26f, 0.17f, 0.32f, 1}, (col.farTop - y) * 0.6f);
  }
  return sky;
}

eng::Color Lawn(float x, float y) {
  const float cellW = 0.83f, cellH = 0.62f;
  int row = static_cast<int>(std::floor((y - kLawnTop) / cellH));
  int col = static_cast<int>(std::floor((x + 20) / cellW));
  bool light = ((row + col) & 1) == 0;
  eng::Color c = light ? eng::Color{0.42f, 0.66f, 0.27f, 1} : eng::Color{0.35f, 0.58f, 0.23f, 1};
  c = Shade(c, 0.9f + 0.2f * (Noise(x * 9, y * 9) * 0.6f + Noise(x * 31, y * 31) * 0.4f));
  // Evening light: the far rows catch the sun, the near rows sink into dusk.
  c = Mix(c, {0.85f, 0.6f, 0.35f, 1}, std::clamp((y + 3.3f) * 0.35f, 0.f, 0.25f));
  return Shade(c, 0.7f + 0.3f * std::clamp((y + 5) / 2.2f, 0.f, 1.f));
}

eng::Color Road(float x, float y) {
  float n = Noise(x * 6, y * 6) * 0.5f + Noise(x * 23, y * 23) * 0.5f;
  eng::Color c = Mix({0.5f, 0.38f, 0.25f, 1}, {0.38f, 0.28f, 0.19f, 1}, n);
  float edge = x - kRoadLeft;
  if (edge < 0.35f && Noise(x * 14, y * 14) > 0.45f + edge * 1.5f) c = Mix(c, {0.33f, 0.52f, 0.22f, 1}, 0.8f);
  return Shade(c, 0.72f + 0.28f * std::clamp((y + 5) / 2.2f, 0.f, 1.f));
}

// The defended wall on the left, with battlements against the sky.
eng::Color Wall(float x, float y) {
  float course = 0.34f;
  int r = static_cast<int>(std::floor((y + 10) / course));
  float off = (r & 1) ? 0.25f : 0;
  float bx = std::fmod(x + 10 + off, 0.5f), by = std::fmod(y + 10, course);
  float n = Hash(static_cast<int>(std::floor((x + 10 + off) / 0.5f)), r);
  eng::Color stone = Mix({0.5f, 0.47f, 0.5f, 1}, {0.37f, 0.35f, 0.39f, 1}, n);
  stone = Shade(stone, 0.9f + 0.15f * Noise(x * 20, y * 20));
  if (bx < 0.03f || by < 0.03f) stone = {0.22f, 0.2f, 0.23f, 1};
  // Lit by the sun from the right.
  stone = Mix(stone, {0.95f, 0.6f, 0.35f, 1}, 0.25f * std::clamp((x - kWallRight + 0.5f) / 0.5f, 0.f, 1.f));
  return Shade(stone, 0.75f);
}
bool InWall(float x, float y) {
  if (x > kWallRight) return false;
  float top = 0.9f;
  // Merlons: every other 0.5-unit block stands higher.
  if (static_cast<int>(std::floor((x + 10) / 0.5f)) % 2 == 0) top += 0.34f;
  return y < top;
}

// Embers drifting up out of the valley: at most one in each 0.7-unit cell of a grid.
constexpr float kEmberCell = 0.7f;
struct Ember {
  bool shown = false;
  float h = 0, ex = 0, ey = 0, size = 0;
};

Ember EmberOf(int ix, int iy) {
  Ember e;
  e.h = Hash(ix * 7 + 3, iy * 13 + 5);
  if (e.h < 0.72f) return e;
  e.ex = (ix + Hash(iy, ix)) * kEmberCell - 20, e.ey = (iy + Hash(ix + 11, iy)) * kEmberCell - 20;
  if (e.ey < -2.6f || e.ey > 3.2f) return e;
  e.size = 0.02f + 0.025f * Hash(ix + 5, iy + 9);
  e.shown = true;
  return e;
}

// Every cell the backdrop's pixels look at (their own and the eight around), worked out once.
class EmberGrid {
 public:
  EmberGrid() {
    for (int iy = kFirstY; iy < kFirstY + kRows; ++iy)
      for (int ix = kFirstX; ix < kFirstX + kColumns; ++ix) cells_.push_back(EmberOf(ix, iy));
  }
  Ember At(int ix, int iy) const {
    if (ix < kFirstX || ix >= kFirstX + kColumns || iy < kFirstY || iy >= kFirstY + kRows) return EmberOf(ix, iy);
    return cells_[static_cast<size_t>((iy - kFirstY) * kColumns + (ix - kFirstX))];
  }

 private:
  // The view spans x -8.9..8.9 and y -5..5; cells count from -20.
  static constexpr int kFirstX = 14, kColumns = 30, kFirstY = 20, kRows = 19;
  std::vector<Ember> cells_;
};
const EmberGrid& EmberCells() {
  static const EmberGrid grid;
  return grid;
}

eng::Color Embers(float x, float y, eng::Color c) {
  const EmberGrid& grid = EmberCells();
  int cx = static_cast<int>(std::floor((x + 20) / kEmberCell)),
      cy = static_cast<int>(std::floor((y + 20) / kEmberCell));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const Ember e = grid.At(cx + dx, cy + dy);
      if (!e.shown) continue;
      const float h = e.h, ex = e.ex, ey = e.ey, size = e.size;
      // Five sizes away an ember adds nothing (glow 0 mixes nothing in): most pixels are.
      const float ox = x - ex, oy = y - ey, reach = size * 5;
      if (std::fabs(ox) >= reach || std::fabs(oy) >= reach) continue;
      float d = std::hypot(ox, oy);
      float glow = std::max(0.f, 1 - d / (size * 5)) * 0.35f + std::clamp((size - d) * kPpu, 0.f, 1.f);
      c = Mix(c, {1, 0.72f + 0.2f * h, 0.35f, 1}, std::min(glow, 1.f) * Smooth(-2.6f, -1.6f, ey));
    }
  return c;
}

float BackdropX(float px) { return (px + 0.5f) / kPpu - 8.889f; }
float BackdropY(float py) { return 5.f - (py + 0.5f) / kPpu; }

// Per column and per row, for the pixel centres the painting asks for (col + 0.5, row + 0.5).
struct BackdropTables {
  std::vector<Column> columns;
  std::vector<Strip> rows;
  BackdropTables() {
    for (int i = 0; i < kWidth; ++i) columns.push_back(ColumnAt(BackdropX(i + 0.5f)));
    for (int i = 0; i < kHeight; ++i) rows.push_back({BackdropY(i + 0.5f), SkyGradient(BackdropY(i + 0.5f))});
  }
};
const BackdropTables& Tables() {
  static const BackdropTables tables;
  return tables;
}

eng::Color PaintBackdrop(float px, float py) {
  float x = BackdropX(px);
  float y = BackdropY(py);
  const BackdropTables& t = Tables();
  const auto ci = static_cast<size_t>(std::clamp(static_cast<int>(px), 0, kWidth - 1));
  const auto ri = static_cast<size_t>(std::clamp(static_cast<int>(py), 0, kHeight - 1));
  // Off the grid of pixel centres (nobody paints there) the tables do not apply.
  const Column col = static_cast<float>(ci) + 0.5f == px ? t.columns[ci] : ColumnAt(x);
  const eng::Color gradient = static_cast<float>(ri) + 0.5f == py ? t.rows[ri].sky : SkyGradient(y);
  eng::Color c;
  if (InWall(x, y)) {
    c = Wall(x, y);
  } else if (y < kLawnTop) {
    c = x > kRoadLeft ? Road(x, y) : Lawn(x, y);
    // A low hedge along the lawn's far edge.
    if (y > col.hedge) c = Mix({0.14f, 0.3f, 0.14f, 1}, {0.09f, 0.2f, 0.1f, 1}, Noise(x * 12, y * 12));
  } else {
    c = Hills(x, y, col, gradient);
  }
  c = Embers(x, y, c);
  // Vignette keeps the eye in the middle.
  float vx = x / 8.9f, vy = y / 5.f;
  return Shade(c, std::clamp(1.f - 0.3f * (vx * vx * 0.7f + vy * vy * 0.8f), 0.f, 1.f));
}

// --- the crest -------------------------------------------------------------------------

constexpr int kCrestW = 360, kCrestH = 240;
constexpr float kCrestUnit = 100;  // crest pixels per crest unit

float BoxDistance(float x, float y, float hx, float hy) {
  float dx = std::fabs(x) - hx, dy = std::fabs(y) - hy;
  return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f);
}

// One sword along its own axis (u along the blade, tip up; v across), in crest units.
// Returns {distance to the sword, part}: part 0 blade, 1 guard or pommel, 2 grip.
std::pair<float, int> Sword(float u, float v) {
  float blade = BoxDistance(v, u - 0.3f, 0.055f, 0.62f);
  if (u > 0.72f)  // the last fifth narrows to a point
    blade = std::max(blade, std::fabs(v) - 0.055f * (1 - (u - 0.72f) / 0.2f));
  float guard = BoxDistance(v, u + 0.36f, 0.24f, 0.04f);
  float grip = BoxDistance(v, u + 0.55f, 0.035f, 0.16f);
  float pommel = std::hypot(v, u + 0.76f) - 0.07f;
  float best = blade;
  int part = 0;
  if (guard < best) best = guard, part = 1;
  if (pommel < best) best = pommel, part = 1;
  if (grip < best) best = grip, part = 2;
  return {best, part};
}

// Half-width of the flame at height y (crest units), 0 outside it.
float FlameWidth(float y, float bottom, float top, float width) {
  float t = (y - bottom) / (top - bottom);
  if (t <= 0 || t >= 1) return 0;
  if (t < 0.32f) return width * std::sqrt(1 - std::pow((0.32f - t) / 0.32f, 2.f));
  return width * std::pow((1 - t) / 0.68f, 1.4f);
}

eng::Color PaintCrest(float px, float py) {
  float x = (px + 0.5f - kCrestW / 2.f) / kCrestUnit;
  float y = (kCrestH / 2.f - py - 0.5f) / kCrestUnit;
  eng::Color out = eng::Color::Clear();
  auto over = [&](eng::Color c, float coverage) {
    coverage = std::clamp(coverage, 0.f, 1.f) * c.a;
    float a = coverage + out.a * (1 - coverage);
    if (a <= 0) return;
    auto mix = [&](float s, float d) { return (s * coverage + d * out.a * (1 - coverage)) / a; };
    out = {mix(c.r, out.r), mix(c.g, out.g), mix(c.b, out.b), a};
  };
  const float px1 = 1.f / kCrestUnit;
  // Two swords crossed behind the flame.
  for (float angle : {0.95f, -0.95f}) {
    float cs = std::cos(angle), sn = std::sin(angle);
    const float k = 1.3f;  // the swords are drawn larger than their unit shape
    float u = (x * sn + (y + 0.05f) * cs) / k, v = (x * cs - (y + 0.05f) * sn) / k;
    auto [d, part] = Sword(u, v);
    d *= k;
    over({0.16f, 0.09f, 0.06f, 1}, 0.5f - (d - 2.5f * px1) / px1);  // dark outline
    eng::Color fill = part == 0   ? Mix({0.62f, 0.66f, 0.74f, 1}, {0.93f, 0.95f, 1, 1}, 0.5f + v * 6)
                      : part == 1 ? eng::Color{0.9f, 0.66f, 0.27f, 1}
                                  : eng::Color{0.42f, 0.24f, 0.14f, 1};
    over(fill, 0.5f - d / px1);
  }
  // The flame: outer red-orange, inner gold, a pale core, with a slight flicker of the edge.
  struct Layer {
    float bottom, top, width;
    eng::Color color;
  } layers[] = {{-0.78f, 0.95f, 0.5f, {0.9f, 0.28f, 0.08f, 1}},
                {-0.7f, 0.55f, 0.33f, {1, 0.62f, 0.16f, 1}},
                {-0.62f, 0.18f, 0.17f, {1, 0.93f, 0.66f, 1}}};
  bool first = true;
  for (const Layer& l : layers) {
    float wobble = 0.035f * std::sin(y * 9 + 1) * std::clamp((y - l.bottom) / (l.top - l.bottom), 0.f, 1.f);
    float w = FlameWidth(y, l.bottom, l.top, l.width);
    float d = w > 0 ? std::fabs(x - wobble) - w : 1;
    if (first) over({0.3f, 0.07f, 0.02f, 1}, 0.5f - (d - 3 * px1) / px1);
    first = false;
    over(l.color, 0.5f - d / px1);
  }
  return out;
}

// Both pictures, painted once for the whole run; started by the launch card when it shows.
paint::PaintAhead& Painting(paint::PaintAhead::When when) {
  // The tables the painters read are made first, so that they outlive the painters when the
  // program ends (statics go in the reverse order of their making).
  Tables();
  EmberCells();
  static paint::PaintAhead painting(
      {{"TitleBackdrop", kWidth, kHeight, PaintBackdrop, kPpu}, {"TitleCrest", kCrestW, kCrestH, PaintCrest, 100}},
      when);
  return painting;
}

}  // namespace

void PaintTitleArtAhead() {
  if (paint::PaintsAhead()) Painting(paint::PaintAhead::When::Ahead);
}

const eng::Sprite* TitleBackdropSprite() {
  if (const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/UI/TitleBackdrop")) return s;
  return eng::Resources::AddSprite("Sprites/UI/TitleBackdrop", Painting(paint::WhenNotAhead()).Later(0));
}

const eng::Sprite* TitleCrestSprite() {
  if (const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/UI/TitleCrest")) return s;
  return eng::Resources::AddSprite("Sprites/UI/TitleCrest", Painting(paint::WhenNotAhead()).Later(1));
}

}  // namespace content
