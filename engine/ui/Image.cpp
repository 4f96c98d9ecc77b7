#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// A point of the image in 0..1 of its rectangle (y up), drawn with matching texture coords.
struct Corner {
  float nx, ny;
};

void EmitPolygon(const Canvas& canvas, const Rect& r, const std::vector<Corner>& pts, Color color, const Sprite* sprite,
                 DrawList& list) {
  if (pts.size() < 3) return;
  std::vector<DrawVertex> v;
  v.reserve(pts.size());
  for (const Corner& c : pts)
    v.push_back({canvas.CanvasToScreen({r.x + c.nx * r.width, r.y + c.ny * r.height}), color, {c.nx, 1 - c.ny}});
  std::vector<uint32_t> idx;
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
  list.AddTriangles(v.data(), v.size(), idx.data(), idx.size(), sprite);
}

// A quad of canvas rectangle q showing the texture window [u0, u1] x [v0, v1] (v down).
void EmitQuad(const Canvas& canvas, const Rect& q, float u0, float v0, float u1, float v1, Color color,
              const Sprite* sprite, DrawList& list) {
  if (q.width <= 0 || q.height <= 0) return;
  list.AddQuad({canvas.CanvasToScreen({q.x, q.y}), canvas.CanvasToScreen({q.xMax(), q.y}),
                canvas.CanvasToScreen({q.xMax(), q.yMax()}), canvas.CanvasToScreen({q.x, q.yMax()})},
               {Vector2{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, color, sprite);
}

// Like EmitQuad, keeping only the part of q inside clip (texture window cut to match).
void EmitClippedQuad(const Canvas& canvas, const Rect& q, const Rect& clip, float u0, float v0, float u1, float v1,
                     Color color, const Sprite* sprite, DrawList& list) {
  float x0 = std::max(q.x, clip.x), x1 = std::min(q.xMax(), clip.xMax());
  float y0 = std::max(q.y, clip.y), y1 = std::min(q.yMax(), clip.yMax());
  if (x1 <= x0 || y1 <= y0 || q.width <= 0 || q.height <= 0) return;
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float nu0 = lerp(u0, u1, (x0 - q.x) / q.width), nu1 = lerp(u0, u1, (x1 - q.x) / q.width);
  // v runs down while y runs up: the rectangle's top edge has v0.
  float nv0 = lerp(v1, v0, (y1 - q.y) / q.height), nv1 = lerp(v1, v0, (y0 - q.y) / q.height);
  EmitQuad(canvas, {x0, y0, x1 - x0, y1 - y0}, nu0, nv0, nu1, nv1, color, sprite, list);
}

// The point where a ray from the centre of the unit square at angle a (radians) leaves it.
Corner Edge(float a) {
  float dx = std::cos(a), dy = std::sin(a);
  float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void Image::Emit(const Canvas& canvas, DrawList& list) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->canvasRect();
  Color c = DrawColor();
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  const Sprite* tex = sprite && sprite->width > 0 && sprite->height > 0 ? sprite : nullptr;

  if (preserveAspect && tex && type != Type::Sliced) {
    float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * rt->pivot.x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * rt->pivot.y;
      r.height = h;
    }
  }

  const bool sliced = tex && (sliceLeft > 0 || sliceRight > 0 || sliceTop > 0 || sliceBottom > 0);
  const bool linearFill = type == Type::Filled && fillMethod != FillMethod::Radial360;
  if (tex && (type == Type::Sliced || (linearFill && sliced))) {
    // Nine pieces: corners keep their size, edges and centre stretch. A linear fill of a
    // sliced image cuts the pieces, so a rounded bar keeps its rounded ends.
    Rect clip = r;
    if (linearFill) {
      const float f = fillAmount_;
      if (f <= 0) return;
      if (fillMethod == FillMethod::Horizontal)
        clip = fillOrigin == Origin::Right ? Rect{r.xMax() - r.width * f, r.y, r.width * f, r.height}
                                           : Rect{r.x, r.y, r.width * f, r.height};
      else
        clip = fillOrigin == Origin::Top ? Rect{r.x, r.yMax() - r.height * f, r.width, r.height * f}
                                         : Rect{r.x, r.y, r.width, r.height * f};
    }
    float mul = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    float l = sliceLeft / mul, rgt = sliceRight / mul, b = sliceBottom / mul, t = sliceTop / mul;
    // Borders wider than the rectangle shrink in proportion so the corners still meet.
    if (l + rgt > r.width && l + rgt > 0) {
      float k = r.width / (l + rgt);
      l *= k, rgt *= k;
    }
    if (b + t > r.height && b + t > 0) {
      float k = r.height / (b + t);
      b *= k, t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rgt, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    const float us[4] = {0, sliceLeft / tex->width, 1 - sliceRight / tex->width, 1};
    // Texture v runs down, canvas y up.
    const float vs[4] = {1, 1 - sliceBottom / tex->height, sliceTop / tex->height, 0};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        EmitClippedQuad(canvas, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, clip, us[i], vs[j + 1], us[i + 1],
                        vs[j], c, tex, list);
    return;
  }

  if (type != Type::Filled || fillAmount_ >= 1) {
    EmitQuad(canvas, r, 0, 0, 1, 1, c, tex, list);
    return;
  }
  const float f = fillAmount_;
  if (f <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * f;
      if (fillOrigin == Origin::Right)
        EmitQuad(canvas, {r.xMax() - w, r.y, w, r.height}, 1 - f, 0, 1, 1, c, tex, list);
      else
        EmitQuad(canvas, {r.x, r.y, w, r.height}, 0, 0, f, 1, c, tex, list);
      return;
    }
    case FillMethod::Vertical: {
      float h = r.height * f;
      if (fillOrigin == Origin::Top)
        EmitQuad(canvas, {r.x, r.yMax() - h, r.width, h}, 0, 0, 1, f, c, tex, list);
      else
        EmitQuad(canvas, {r.x, r.y, r.width, h}, 0, 1 - f, 1, 1, c, tex, list);
      return;
    }
    case FillMethod::Radial360: {
      // Sweep from the middle of the origin edge around the centre, in the unit square, so
      // that the corners sit at 45 degrees whatever the rectangle's shape.
      constexpr float kPi = 3.14159265358979f;
      float start = fillOrigin == Origin::Bottom  ? -kPi / 2
                    : fillOrigin == Origin::Right ? 0
                    : fillOrigin == Origin::Top   ? kPi / 2
                                                  : kPi;
      float dir = fillClockwise ? -1.f : 1.f;
      float sweep = f * 2 * kPi;
      std::vector<Corner> pts{{0.5f, 0.5f}, Edge(start)};
      // Corners passed by the sweep, in the order it meets them.
      std::vector<float> steps;
      for (int k = 0; k < 4; ++k) {
        float corner = kPi / 4 + k * kPi / 2;
        float s = std::fmod((corner - start) * dir + 4 * kPi, 2 * kPi);
        if (s > 1e-5f && s < sweep) steps.push_back(s);
      }
      std::sort(steps.begin(), steps.end());
      for (float s : steps) pts.push_back(Edge(start + dir * s));
      pts.push_back(Edge(start + dir * sweep));
      EmitPolygon(canvas, r, pts, c, tex, list);
      return;
    }
  }
}

}  // namespace eng
