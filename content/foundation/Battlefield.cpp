#include "content/foundation/Battlefield.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/foundation/Foundation.h"
#include "content/foundation/PaintAhead.h"
#include "content/foundation/PaintNoise.h"
#include "engine/core/Resources.h"
#include "engine/render/Shapes.h"

namespace content {
namespace {

// The painting covers the battle camera's whole view at 72 pixels a unit.
constexpr float kPpu = 72;
constexpr float kViewHeight = 2 * kBattleViewSize;
constexpr float kViewWidth = kViewHeight * 16 / 9;
constexpr int kWidth = static_cast<int>(kViewWidth * kPpu + 0.999f);
constexpr int kHeight = static_cast<int>(kViewHeight * kPpu + 0.999f);

using paint::Hash;
using paint::Mix;
using paint::Noise;
using paint::Shade;

constexpr float kFieldBottom = -3.24f;
constexpr float kFieldTop = kFieldBottom + kRowHeight * kRowCount;  // 2.88
const float kColumnWidth = (kFieldRight - kGridLeft) / kColumnCount;

// What the pixels of one column or one row share, worked out once (the same sums the pixels
// would do, so the same values).
struct Column {
  float wx;
  float far, near;  // the hills' tops
  float cellX;      // across a lawn cell, 0..1
  int cell;         // the lawn's column
};
struct Row {
  float wy;
  eng::Color sky;  // the sky before hills and sun
  float cellY;     // up a lawn cell, 0..1
  float rutY;      // up a row, for the ruts of road and lane
  int cell;        // the lawn's row
};

Column ColumnAt(float wx) {
  return {wx, 3.55f + 0.28f * std::sin(wx * 0.55f + 0.4f) + 0.14f * std::sin(wx * 1.7f + 2.f),
          3.25f + 0.22f * std::sin(wx * 0.9f + 1.7f) + 0.08f * std::sin(wx * 3.1f),
          std::fmod(wx - kGridLeft, kColumnWidth) / kColumnWidth,
          static_cast<int>(std::floor((wx - kGridLeft) / kColumnWidth))};
}

Row RowAt(float wy) {
  float t = std::clamp((wy - 2.9f) / 2.1f, 0.f, 1.f);
  return {wy, Mix({0.96f, 0.6f, 0.34f, 1}, {0.16f, 0.16f, 0.36f, 1}, std::pow(t, 0.7f)),
          std::fmod(wy - kFieldBottom, kRowHeight) / kRowHeight,
          std::fmod(wy - kFieldBottom + 10 * kRowHeight, kRowHeight) / kRowHeight,
          static_cast<int>(std::floor((wy - kFieldBottom) / kRowHeight))};
}

eng::Color Sky(const Column& column, const Row& row) {
  const float wx = column.wx, wy = row.wy;
  eng::Color c = row.sky;
  // Far and near hills.
  float far = column.far;
  float near = column.near;
  if (wy < near) return Mix({0.14f, 0.24f, 0.16f, 1}, {0.1f, 0.17f, 0.13f, 1}, (near - wy) * 2);
  if (wy < far) return Mix({0.3f, 0.3f, 0.42f, 1}, c, 0.25f);
  // A low warm sun behind the hills, right of centre.
  float d = std::hypot(wx - 4.2f, wy - 3.6f);
  c = Mix(c, {1, 0.87f, 0.6f, 1}, std::max(0.f, 1 - d / 1.4f) * 0.9f);
  return c;
}

eng::Color Lawn(const Column& column, const Row& r) {
  const float wx = column.wx, wy = r.wy;
  int row = r.cell;
  int col = column.cell;
  bool light = ((row + col) & 1) == 0;
  eng::Color base = light ? eng::Color{0.42f, 0.66f, 0.27f, 1} : eng::Color{0.35f, 0.58f, 0.23f, 1};
  float n = Noise(wx * 9, wy * 9) * 0.6f + Noise(wx * 31, wy * 31) * 0.4f;
  base = Shade(base, 0.9f + 0.2f * n);
  // Soft seams between cells and a faint shadow under each row's upper edge.
  float fx = column.cellX;
  float fy = r.cellY;
  float seam = std::min({fx, 1 - fx, fy, 1 - fy});
  if (seam < 0.03f) base = Shade(base, 0.9f + seam * 3);
  if (fy > 0.9f) base = Shade(base, 0.95f);
  return base;
}

eng::Color Road(float wx, const Row& row) {
  const float wy = row.wy;
  float n = Noise(wx * 6, wy * 6) * 0.5f + Noise(wx * 23, wy * 23) * 0.5f;
  eng::Color c = Mix({0.5f, 0.38f, 0.25f, 1}, {0.38f, 0.28f, 0.19f, 1}, n);
  // Wheel ruts along each row.
  float fy = row.rutY;
  if (std::fabs(fy - 0.3f) < 0.04f) c = Shade(c, 0.85f);
  // Darker towards the far edge, where the enemies come from.
  c = Shade(c, 1.0f - std::clamp((wx - kFieldRight) / 6.f, 0.f, 1.f) * 0.35f);
  // Grass tufts creeping over the field's edge.
  float edge = wx - kFieldRight;
  if (edge < 0.35f && Noise(wx * 14, wy * 14) > 0.45f + edge * 1.5f) c = Mix(c, {0.33f, 0.52f, 0.22f, 1}, 0.8f);
  return c;
}

// The lane between the wall and the grid where the carts stand: packed earth with a rut per
// row, grass creeping in from the lawn side. Not lawn, so nobody tries to plant on it.
eng::Color CartLane(float wx, const Row& row) {
  const float wy = row.wy;
  float n = Noise(wx * 7, wy * 7) * 0.5f + Noise(wx * 25, wy * 25) * 0.5f;
  eng::Color c = Mix({0.56f, 0.45f, 0.32f, 1}, {0.45f, 0.35f, 0.25f, 1}, n);
  float fy = row.rutY;
  if (std::fabs(fy - 0.22f) < 0.05f) c = Shade(c, 0.82f);
  float edge = kGridLeft - wx;
  if (edge < 0.3f && Noise(wx * 16, wy * 16) > 0.4f + edge * 2) c = Mix(c, {0.35f, 0.55f, 0.23f, 1}, 0.8f);
  return c;
}

eng::Color Wall(float wx, float wy) {
  // Stone blocks, staggered every other course.
  float course = 0.34f;
  int r = static_cast<int>(std::floor((wy + 10) / course));
  float off = (r & 1) ? 0.25f : 0;
  float bx = std::fmod(wx + 10 + off, 0.5f), by = std::fmod(wy + 10, course);
  bool mortar = bx < 0.03f || by < 0.03f;
  float n = Hash(static_cast<int>(std::floor((wx + 10 + off) / 0.5f)), r);
  eng::Color stone = Mix({0.55f, 0.53f, 0.5f, 1}, {0.42f, 0.41f, 0.4f, 1}, n);
  stone = Shade(stone, 0.9f + 0.15f * Noise(wx * 20, wy * 20));
  if (mortar) stone = {0.27f, 0.26f, 0.25f, 1};
  // Lit from the right: the field side of the wall is brighter.
  stone = Shade(stone, 0.8f + 0.25f * std::clamp((wx + 7.1f) / 0.8f, 0.f, 1.f));
  return stone;
}

eng::Color Courtyard(float wx, float wy) {
  float n = Noise(wx * 5, wy * 5);
  int cx = static_cast<int>(std::floor(wx * 3.3f)), cy = static_cast<int>(std::floor(wy * 3.3f));
  float fx = wx * 3.3f - cx, fy = wy * 3.3f - cy;
  eng::Color c = Mix({0.46f, 0.4f, 0.34f, 1}, {0.36f, 0.31f, 0.27f, 1}, Hash(cx, cy) * 0.7f + n * 0.3f);
  if (std::min({fx, 1 - fx, fy, 1 - fy}) < 0.08f) c = Shade(c, 0.7f);
  return Shade(c, 0.75f + 0.1f * std::clamp((wx + 8.9f) / 1.8f, 0.f, 1.f));
}

eng::Color Hedge(float wx, float wy, float top) {
  float bumps = top + 0.12f * std::fabs(std::sin(wx * 2.6f));
  if (wy > bumps) return {0, 0, 0, 0};
  float n = Noise(wx * 12, wy * 12);
  eng::Color c = Mix({0.14f, 0.33f, 0.14f, 1}, {0.09f, 0.23f, 0.1f, 1}, n);
  return Shade(c, 0.8f + 0.3f * std::clamp((wy - top + 0.6f) / 0.6f, 0.f, 1.f));
}

float WorldX(float px) { return (px + 0.5f - kWidth / 2.f) / kPpu; }
float WorldY(float py) { return kBattleViewCentreY + (kHeight / 2.f - py - 0.5f) / kPpu; }

// Every column and row of pixel centres (col + 0.5, row + 0.5), the ones painting asks for.
struct Tables {
  std::vector<Column> columns;
  std::vector<Row> rows;
  Tables() {
    for (int i = 0; i < kWidth; ++i) columns.push_back(ColumnAt(WorldX(i + 0.5f)));
    for (int i = 0; i < kHeight; ++i) rows.push_back(RowAt(WorldY(i + 0.5f)));
  }
};
const Tables& TablesOnce() {
  static const Tables tables;
  return tables;
}

eng::Color PaintAt(float px, float py) {
  const Tables& t = TablesOnce();
  const auto ci = static_cast<size_t>(std::clamp(static_cast<int>(px), 0, kWidth - 1));
  const auto ri = static_cast<size_t>(std::clamp(static_cast<int>(py), 0, kHeight - 1));
  // Off the grid of pixel centres (nobody paints there) the tables do not apply.
  const Column column = static_cast<float>(ci) + 0.5f == px ? t.columns[ci] : ColumnAt(WorldX(px));
  const Row row = static_cast<float>(ri) + 0.5f == py ? t.rows[ri] : RowAt(WorldY(py));
  const float wx = column.wx, wy = row.wy;
  eng::Color c;
  if (wy > kFieldTop + 0.08f) {
    c = Sky(column, row);
  } else if (wy < kFieldBottom) {
    eng::Color h = Hedge(wx, wy, kFieldBottom - 0.05f);
    c = h.a > 0 ? h : Mix({0.2f, 0.15f, 0.11f, 1}, {0.13f, 0.1f, 0.08f, 1}, Noise(wx * 8, wy * 8));
    if (wy < -4.3f) c = Shade(c, 0.8f);
  } else if (wx < kFieldLeft - 0.75f) {
    c = Courtyard(wx, wy);
  } else if (wx < kFieldLeft) {
    c = Wall(wx, wy);
  } else if (wx < kGridLeft) {
    c = CartLane(wx, row);
  } else if (wx > kFieldRight) {
    c = Road(wx, row);
  } else {
    c = Lawn(column, row);
  }
  // A low hedge along the field's top edge, under the card bar.
  if (wy <= kFieldTop + 0.08f && wy > kFieldTop - 0.02f) c = Shade(Mix(c, {0.12f, 0.3f, 0.13f, 1}, 0.85f), 0.95f);
  // Vignette keeps the eye on the lawn.
  float vx = wx / 8.9f, vy = (wy - kBattleViewCentreY) / 5.f;
  float v = std::clamp(1.f - 0.28f * (vx * vx * 0.6f + vy * vy * 0.9f), 0.f, 1.f);
  return Shade(c, v);
}

// Painted once for the whole run; the title screen starts it while the menu shows.
paint::PaintAhead& Painting(paint::PaintAhead::When when) {
  // The tables the painters read are made first, so that they outlive the painters when the
  // program ends (statics go in the reverse order of their making).
  TablesOnce();
  static paint::PaintAhead painting({{"Battlefield", kWidth, kHeight, PaintAt, kPpu}}, when);
  return painting;
}

}  // namespace

void PaintBattlefieldAhead() {
  if (paint::PaintsAhead()) Painting(paint::PaintAhead::When::Ahead);
}

const eng::Sprite* BattlefieldSprite() {
  if (const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/Background/Battlefield")) return s;
  return eng::Resources::AddSprite("Sprites/Background/Battlefield", Painting(paint::WhenNotAhead()).Later(0));
}

}  // namespace content
