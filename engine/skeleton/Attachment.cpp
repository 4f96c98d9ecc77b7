/*
 * Turns outlines, ellipses, rectangles and strokes into flat lists of triangle corners, so that
 * posing later only has to map points. Polygons may be concave and go through ear clipping in
 * Triangulate; ellipses and rectangles are convex by construction and take the cheaper fan.
 * Strokes are built from a quad per segment plus discs. Each Add method appends one part to the
 * end of parts, so the order of calls is the drawing order, and returns the attachment so that
 * calls can be chained.
 */
#include "engine/skeleton/Attachment.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr int kEllipseSegments = 32;
constexpr int kCornerSegments = 8;
constexpr int kCapSegments = 16;

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, 0 when
// the points lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise outline; the % n closes it from the last point
// back to the first.
float SignedArea(const std::vector<Vector2>& p) {
  double area = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(area * 0.5);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an outline that merely
// touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

Vector2 Rotated(Vector2 v, float cs, float sn) { return {v.x * cs - v.y * sn, v.x * sn + v.y * cs}; }

// A convex outline as a fan around its first point.
void AppendFan(std::vector<Vector2>& out, const std::vector<Vector2>& outline) {
  // Fewer than three points append nothing; n points give n - 2 triangles.
  for (size_t i = 1; i + 1 < outline.size(); ++i) {
    out.push_back(outline[0]);
    out.push_back(outline[i]);
    out.push_back(outline[i + 1]);
  }
}

void AppendDisc(std::vector<Vector2>& out, Vector2 centre, float radius, int segments) {
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
    out.push_back(centre);
    out.push_back(centre + Vector2{std::cos(a0), std::sin(a0)} * radius);
    out.push_back(centre + Vector2{std::cos(a1), std::sin(a1)} * radius);
  }
}
}  // namespace

std::vector<Vector2> Attachment::Triangulate(std::vector<Vector2> outline) {
  // Repeated points would make zero-length edges that no ear test can pass.
  std::vector<Vector2> p;
  for (const Vector2& v : outline)
    if (p.empty() || !(p.back() == v)) p.push_back(v);
  while (p.size() > 1 && p.front() == p.back()) p.pop_back();

  std::vector<Vector2> out;
  if (p.size() < 3) return out;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // Counts corners tried in a row without finding an ear. Four points that yield none end the loop
  // after 4 * 4 + 8 = 24 tries.
  size_t guard = 0;
  size_t i = 0;
  while (idx.size() > 3 && guard < idx.size() * idx.size() + 8) {
    ++guard;
    size_t n = idx.size();
    size_t ia = idx[(i + n - 1) % n], ib = idx[i % n], ic = idx[(i + 1) % n];
    Vector2 a = p[ia], b = p[ib], c = p[ic];
    // A straight or inward corner is no ear; the strict comparison keeps zero-area triangles out
    // of this step.
    bool ear = Cross(a, b, c) > 0;
    for (size_t k = 0; ear && k < n; ++k) {
      size_t j = idx[k];
      if (j == ia || j == ib || j == ic) continue;
      if (InTriangle(p[j], a, b, c)) ear = false;
    }
    if (ear) {
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
      // Clipping b leaves i on the corner that followed it, or past the end, which the check below
      // wraps to 0.
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i % n));
      guard = 0;
      if (i >= idx.size()) i = 0;
    } else {
      i = (i + 1) % n;
    }
  }
  // Either three points are left, or the outline crosses itself and no ear exists: a fan
  // over the rest still covers most of what the designer drew.
  std::vector<Vector2> rest;
  for (size_t j : idx) rest.push_back(p[j]);
  // Ears and fan together give n - 2 triangles for the n points kept above: six points make four
  // triangles, 12 corners in all.
  AppendFan(out, rest);
  return out;
}

Attachment& Attachment::AddPolygon(const std::vector<Vector2>& outline, Color color) {
  // An outline with fewer than three usable points still adds a part, with no triangles;
  // Skeleton::CollectShapes skips it.
  parts.push_back({Triangulate(outline), color});
  return *this;
}

Attachment& Attachment::AddEllipse(Vector2 centre, float rx, float ry, float rotation, Color color) {
  float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  std::vector<Vector2> outline;
  for (int i = 0; i < kEllipseSegments; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / kEllipseSegments;
    // The radii stretch the unit circle before the turn, so rx and ry lie along the ellipse's own
    // axes.
    outline.push_back(centre + Rotated({std::cos(a) * rx, std::sin(a) * ry}, cs, sn));
  }
  ShapePart part{{}, color};
  AppendFan(part.triangles, outline);
  parts.push_back(std::move(part));
  return *this;
}

Attachment& Attachment::AddRect(Vector2 centre, float width, float height, float cornerRadius, float rotation,
                                Color color) {
  float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  float hw = width * 0.5f, hh = height * 0.5f;
  // The radius can't exceed half the shorter side: a 4 by 2 rectangle with cornerRadius 3 gets
  // radius 1, which makes its short sides half circles.
  float radius = std::clamp(cornerRadius, 0.f, std::min(hw, hh));
  std::vector<Vector2> outline;
  if (radius <= 0) {
    outline = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  } else {
    // Corner centres counter-clockwise from bottom-right, each with a quarter arc.
    const Vector2 corners[4] = {{hw - radius, -hh + radius},
                                {hw - radius, hh - radius},
                                {-hw + radius, hh - radius},
                                {-hw + radius, -hh + radius}};
    for (int k = 0; k < 4; ++k) {
      float start = -Mathf::PI / 2 + static_cast<float>(k) * Mathf::PI / 2;
      // Both ends of the quarter are included, nine points per corner, so the straight sides come
      // from joining one arc's end to the next arc's start.
      for (int s = 0; s <= kCornerSegments; ++s) {
        float a = start + (Mathf::PI / 2) * static_cast<float>(s) / kCornerSegments;
        outline.push_back(corners[k] + Vector2{std::cos(a), std::sin(a)} * radius);
      }
    }
  }
  for (Vector2& v : outline) v = centre + Rotated(v, cs, sn);
  ShapePart part{{}, color};
  AppendFan(part.triangles, outline);
  parts.push_back(std::move(part));
  return *this;
}

Attachment& Attachment::AddLine(const std::vector<Vector2>& points, float width, bool roundCaps, Color color) {
  ShapePart part{{}, color};
  float half = width * 0.5f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vector2 a = points[i], b = points[i + 1];
    Vector2 dir = (b - a).Normalized();
    if (dir == Vector2{}) continue;
    // The direction turned a quarter left, half the width long. From (0,0) to (10,0) with width 2,
    // n is (0,1) and the quad spans y from -1 to 1.
    Vector2 n{-dir.y * half, dir.x * half};
    part.triangles.insert(part.triangles.end(), {a + n, a - n, b - n, a + n, b - n, b + n});
  }
  for (size_t i = 0; i < points.size(); ++i) {
    // Square ends are cut flush at the first and last point, so only joints get discs then.
    bool end = i == 0 || i + 1 == points.size();
    // A lone point passes even with square ends and becomes a dot, since no segment would show it.
    if (end && !roundCaps && points.size() > 1) continue;
    AppendDisc(part.triangles, points[i], half, kCapSegments);
  }
  parts.push_back(std::move(part));
  return *this;
}

}  // namespace eng
