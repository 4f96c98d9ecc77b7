/*
 * Builds sprites from arithmetic instead of image files. Each shape function wraps its
 * measurements in a colour function, captured by value, and hands it to Paint, which sets the
 * sprite's size and stores a painter to run later. When that painter runs, it calls the colour
 * function at each pixel centre and packs the result. Edges are smooth because a signed distance
 * in pixels becomes a coverage that scales alpha alone, leaving red, green and blue unchanged.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

}  // namespace

uint32_t Shapes::Pack(Color c) {
  // Clamping first keeps a channel within its eight bits, so it cannot spill into its neighbour;
  // 0.5 becomes 127.5 and rounds to 128.
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

Color Shapes::Unpack(uint32_t p) {
  return {((p >> 16) & 0xFF) / 255.f, ((p >> 8) & 0xFF) / 255.f, (p & 0xFF) / 255.f, ((p >> 24) & 0xFF) / 255.f};
}

float Shapes::RoundedBoxDistance(Vector2 p, Vector2 half, float radius) {
  radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
  // Offsets from the corner circle's centre, folded into one quadrant by symmetry. With half 10 x
  // 10 and radius 4, the point (10, 0) gives q = (4, -6) and distance 4 + 0 - 4 = 0, on the edge.
  float qx = std::fabs(p.x) - (half.x - radius), qy = std::fabs(p.y) - (half.y - radius);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

std::shared_ptr<Sprite> Shapes::Paint(std::string name, int width, int height,
                                      const std::function<Color(float, float)>& colorAt, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->width = std::max(1, width);
  s->height = std::max(1, height);
  s->pixelsPerUnit = ppu > 0 ? ppu : 100;
  // Painted when first drawn: a headless run shows most of the game's looks never.
  s->paintLater = [colorAt](Sprite& sprite) {
    sprite.pixels.resize(static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height));
    for (int y = 0; y < sprite.height; ++y)
      for (int x = 0; x < sprite.width; ++x)
        sprite.pixels[static_cast<size_t>(y) * sprite.width + x] = Pack(colorAt(x + 0.5f, y + 0.5f));
  };
  return s;
}

std::shared_ptr<Sprite> Shapes::RoundedRect(std::string name, int w, int h, float radius, Color fill, float bw,
                                            Color border, float ppu) {
  Vector2 half{w / 2.f, h / 2.f};
  return Paint(
      std::move(name), w, h,
      [=](float x, float y) {
        float d = RoundedBoxDistance({x - half.x, y - half.y}, half, radius);
        float outer = Coverage(d);
        Color c = fill;
        if (bw > 0) {
          // With bw = 3, d = -1 gives 0 (all border) and d = -5 gives 1 (all fill).
          float inner = Coverage(d + bw);  // inside the border's inner edge
          c = Color::Lerp(border, fill, inner);
          c.a = border.a + (fill.a - border.a) * inner;
        }
        c.a *= outer;
        return c;
      },
      ppu);
}

std::shared_ptr<Sprite> Shapes::Gradient(std::string name, int w, int h, float radius, Color top, Color bottom,
                                         float ppu) {
  Vector2 half{w / 2.f, h / 2.f};
  return Paint(
      std::move(name), w, h,
      [=](float x, float y) {
        Color c = Color::Lerp(top, bottom, y / static_cast<float>(h));
        c.a *= Coverage(RoundedBoxDistance({x - half.x, y - half.y}, half, radius));
        return c;
      },
      ppu);
}

std::shared_ptr<Sprite> Shapes::Ellipse(std::string name, int w, int h, Color fill, float bw, Color border, float ppu) {
  float rx = w / 2.f, ry = h / 2.f;
  return Paint(
      std::move(name), w, h,
      [=](float x, float y) {
        // Scaled so that the rim lies at length 1 whatever the two radii are.
        float nx = (x - rx) / rx, ny = (y - ry) / ry;
        float len = std::sqrt(nx * nx + ny * ny);
        // Distance in pixels, approximated along the ellipse's smaller radius.
        float d = (len - 1) * std::min(rx, ry);
        Color c = fill;
        if (bw > 0) {
          float inner = Coverage(d + bw);
          c = Color::Lerp(border, fill, inner);
          c.a = border.a + (fill.a - border.a) * inner;
        }
        c.a *= Coverage(d);
        return c;
      },
      ppu);
}

std::shared_ptr<Sprite> Shapes::Glow(std::string name, int diameter, Color center, float ppu) {
  float r = diameter / 2.f;
  return Paint(
      std::move(name), diameter, diameter,
      [=](float x, float y) {
        float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) / r;
        Color c = center;
        // The square's corners lie beyond the rim (d up to about 1.41), so without the clamp
        // squaring would make them visible again.
        float t = std::clamp(1 - d, 0.f, 1.f);
        c.a *= t * t;
        return c;
      },
      ppu);
}

}  // namespace eng
