/*
 * Paints the champion's effect sprites and emblem in code, one pixel at a time. Each public
 * function gives the resource store a path and a callback, and the callback gives the painter a
 * size and a function from pixel position to colour. Those functions measure a signed distance to
 * a shape, turn it into soft-edged alpha with Coverage, and stack the layers with Over from back
 * to front. Coordinates are image pixels with y pointing down, so negative angles lie above a
 * centre.
 */
#include "content/champion/ChampionArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Shapes.h"

namespace content::champion_art {
namespace {

constexpr float kPi = 3.14159265f;

// The edge is a ramp one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }  // d: signed pixels, < 0 inside

eng::Color Hex(const char* hex) { return eng::Color::FromHex(hex); }

eng::Color Mix(eng::Color a, eng::Color b, float t) {
  // Callers pass t outside 0..1 on purpose, to hold one end colour over part of a gradient.
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Blends with colours not premultiplied by alpha, hence the division by the combined alpha; the
// check for zero keeps that division valid where both layers are clear.
eng::Color Over(eng::Color under, eng::Color over) {
  float a = over.a + under.a * (1 - over.a);
  if (a <= 0) return eng::Color::Clear();
  auto mix = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a};
}

// Scales the alpha the colour already has rather than replacing it, so a clear colour stays clear.
eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, c.a * std::clamp(a, 0.f, 1.f)}; }

// A cheap repeatable noise in 0..1 for specks and flicker.
float Hash(float x, float y) {
  // The same inputs give the same value, so callers that round x and y down to a grid get whole
  // blocks that share one value.
  float h = std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

// Signed distance to a closed polygon (negative inside).
float PolygonDistance(float x, float y, const std::vector<eng::Vector2>& p) {
  float best = 1e9f;
  bool inside = false;
  // Starting j at the last point includes the closing edge.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    eng::Vector2 a = p[j], b = p[i];
    float vx = b.x - a.x, vy = b.y - a.y;
    // Projects the point onto the edge and clamps to its ends. Neighbouring points must differ, or
    // the squared length is zero.
    float t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
    float dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
    // Each edge crossed by a ray towards positive x flips the result. Horizontal edges fail the
    // first test, so the division by b.y - a.y is never by zero.
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * vx) inside = !inside;
  }
  return inside ? -best : best;
}

// A crescent of the circle (cx, cy, radius) between two angles (image space, y down), its
// width swelling to `width` in the middle; bright along the outer edge.
eng::Color Crescent(float x, float y, float cx, float cy, float radius, float a0, float a1, float width,
                    eng::Color core, eng::Color edge) {
  float dx = x - cx, dy = y - cy;
  float r = std::sqrt(dx * dx + dy * dy);
  float a = std::atan2(dy, dx);
  // atan2 answers within -pi..pi, so the arc from a0 to a1 must lie in that range and cannot cross
  // the seam on the left.
  float t = (a - a0) / (a1 - a0);
  if (t < 0 || t > 1) return eng::Color::Clear();
  // The power below 1 keeps the arc broad for longer: a width of 40 is still about 32 a quarter of
  // the way along.
  float w = width * std::pow(std::sin(kPi * t), 0.6f);
  float inner = radius - w;
  // The extra pixel on each side leaves room for the soft edge.
  if (r > radius + 1 || r < inner - 1) return eng::Color::Clear();
  float cover = Coverage(r - radius) * Coverage(inner - r);
  float depth = w > 0 ? (radius - r) / w : 1;  // 0 at the outer edge, 1 inside
  eng::Color c = Mix(core, edge, depth * 1.2f);
  // Alpha falls to 0.4 of its value at the inner edge and climbs from 0.35 to 1 along the arc, so
  // the a1 end is the bright one.
  return WithAlpha(c, cover * (1 - 0.6f * depth) * (0.35f + 0.65f * t));
}

}  // namespace

const eng::Sprite* BashBurst() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/BashBurst", [] {
    return eng::Shapes::Paint("BashBurst", 160, 160, [](float x, float y) {
      float dx = x - 80, dy = y - 80;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // The absolute cosine peaks ten times round the circle, giving ten spikes; the eighth power
      // narrows them. Reach runs from 38 to 74 pixels, inside the 80 available.
      float reach = 38 + 36 * std::pow(std::fabs(std::cos(5 * a)), 8.f);
      eng::Color c = WithAlpha(Mix(Hex("#ffffff"), Hex("#8fd3ff"), r / reach), Coverage(r - reach));
      float ring = std::fabs(r - 66);
      c = Over(c, WithAlpha(Hex("#cfeaff"), Coverage(ring - 2.5f) * 0.8f));
      return c;
    });
  });
}

const eng::Sprite* LowSweep() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/LowSweep", [] {
    return eng::Shapes::Paint("LowSweep", 256, 128, [](float x, float y) {
      // The centre is above the image, so only the lower part of the circle shows, its lowest
      // point at y = -40 + 150 = 110. The sweep brightens towards the left.
      eng::Color c = Crescent(x, y, 96, -40, 150, 0.25f, 2.3f, 40, Hex("#ffffff"), Hex("#9fd0ff"));
      c.a = std::min(1.f, c.a * 1.6f);  // a quick sweep: brighter than the crescent's default
      return c;
    });
  });
}

const eng::Sprite* ShieldShock() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/ShieldShock", [] {
    return eng::Shapes::Paint("ShieldShock", 256, 96, [](float x, float y) {
      float dx = (x - 128) / 122, dy = (y - 48) / 42;
      float r = std::sqrt(dx * dx + dy * dy);
      // The outermost ring fades out by r = 0.97 + 2 / 40 = 1.02, so this cuts nothing visible.
      if (r > 1.05f) return eng::Color::Clear();
      // r is a fraction of the ellipse, and 40 roughly turns it back into pixels vertically.
      // Horizontally the same band is about three times as wide, which makes the ring look
      // flattened.
      float ringPx = std::fabs(r - 0.86f) * 40;
      eng::Color c = WithAlpha(Hex("#bfe3ff"), 0.18f * (1 - r));
      c = Over(c, WithAlpha(Hex("#e8f6ff"), Coverage(ringPx - 4) * 0.95f));
      c = Over(c, WithAlpha(Hex("#5fa8ff"), Coverage(std::fabs(r - 0.97f) * 40 - 1.5f) * 0.7f));
      // dust thrown up along the ring
      if (r > 0.6f && Hash(std::floor(x / 4), std::floor(y / 4)) > 0.93f)
        c = Over(c, WithAlpha(Hex("#d9cbb0"), 0.8f * (1 - std::fabs(r - 0.86f) * 3)));
      return c;
    });
  });
}

const eng::Sprite* GoldSweep() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/GoldSweep", [] {
    return eng::Shapes::Paint("GoldSweep", 300, 300, [](float x, float y) {
      // Runs from the upper left over the top to the lower right, brightest at the end.
      eng::Color c = Crescent(x, y, 110, 160, 135, -2.4f, 0.95f, 46, Hex("#fffbe6"), Hex("#ff8c1a"));
      eng::Color inner = Crescent(x, y, 110, 160, 118, -2.2f, 0.8f, 14, Hex("#ffe066"), Hex("#ffb703"));
      c = Over(c, WithAlpha(inner, 0.6f));
      c.a = std::min(1.f, c.a * 1.7f);  // it must read through the burning aura behind it
      return c;
    });
  });
}

const eng::Sprite* RisingPillar() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/RisingPillar", [] {
    return eng::Shapes::Paint("RisingPillar", 140, 360, [](float x, float y) {
      float dx = (x - 70) / 24;
      float up = y / 360;  // 0 at the top
      // Full strength is reached at up = 0.625, or y = 225; above that the beam fades out towards
      // the top.
      float beam = std::exp(-dx * dx) * std::clamp(up * 1.6f, 0.f, 1.f);
      eng::Color c = WithAlpha(Mix(Hex("#fffbe6"), Hex("#ffb703"), std::fabs(dx) / 2), beam * 0.9f);
      eng::Color arc = Crescent(x, y, 70, 150, 66, -2.9f, -0.25f, 20, Hex("#ffffff"), Hex("#ffd166"));
      c = Over(c, arc);
      // Lights a few of the 5-pixel blocks as sparks, within about 53 pixels of the beam's axis.
      if (Hash(std::floor(x / 5), std::floor(y / 5)) > 0.965f && std::fabs(dx) < 2.2f)
        c = Over(c, WithAlpha(Hex("#fff3b0"), 0.9f * up));
      return c;
    });
  });
}

const eng::Sprite* Inferno() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/Inferno", [] {
    return eng::Shapes::Paint("Inferno", 360, 200, [](float x, float y) {
      float dx = (x - 180) / 172, dy = (y - 160) / 36;
      float r = std::sqrt(dx * dx + dy * dy);
      eng::Color c = eng::Color::Clear();
      if (r < 1.05f) {
        c = WithAlpha(Hex("#ff6b00"), 0.3f * (1 - r));
        c = Over(c, WithAlpha(Hex("#ffe066"), Coverage(std::fabs(r - 0.84f) * 36 - 4)));
        c = Over(c, WithAlpha(Hex("#ff4d00"), Coverage(std::fabs(r - 0.97f) * 36 - 1.5f) * 0.8f));
        // cracks glowing in the ground
        float a = std::atan2(dy, dx);
        // The sine crosses zero 14 times round the circle, so the narrow threshold below leaves 14
        // thin cracks.
        float crack = std::fabs(std::sin(a * 7 + 0.6f));
        if (r < 0.8f && crack < 0.05f) c = Over(c, WithAlpha(Hex("#fff3b0"), 0.9f * (1 - r)));
      }
      // flames rising from the ring's back half
      float across = std::fabs(x - 180) / 180;
      // A slow wave plus a random step for every 9-pixel column makes the tips uneven, and the
      // last factor brings the height down to nothing at the image's sides.
      float height =
          (70 + 60 * std::fabs(std::sin(x * 0.07f)) + 25 * Hash(std::floor(x / 9), 1)) * (1 - across * across);
      // The base follows a flattened back edge of the ring: about y = 138 in the middle and 160 at
      // the sides. The max keeps the root real where x lies beyond the ellipse.
      float base = 160 - 36 * std::sqrt(std::max(0.f, 1 - dx * dx)) * 0.6f;
      // With a height of zero both tests cannot hold, so the division below is never by zero.
      if (y < base && y > base - height) {
        float t = (base - y) / height;  // 0 at the base, 1 at the tip
        // Pale turns to amber by t = 0.5, while red starts at about t = 0.29 and takes over at the
        // tip.
        eng::Color flame = Mix(Mix(Hex("#fffbe6"), Hex("#ffb703"), t * 2), Hex("#e63946"), t * 1.4f - 0.4f);
        c = Over(c, WithAlpha(flame, (1 - t) * 0.85f * Coverage(-(base - y) + 1)));
      }
      return c;
    });
  });
}

const eng::Sprite* Marker() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/Marker", [] {
    return eng::Shapes::Paint("Marker", 192, 72, [](float x, float y) {
      float dx = (x - 96) / 92, dy = (y - 36) / 32;
      float r = std::sqrt(dx * dx + dy * dy);
      eng::Color c = WithAlpha(eng::Color::White(), r < 1 ? 0.22f * (1 - r * 0.5f) : 0);
      // The ring's half-width is about 0.09 of the ellipse, near 8 pixels at the sides but 3 at
      // top and bottom.
      c = Over(c, WithAlpha(eng::Color::White(), Coverage(std::fabs(r - 0.9f) * 34 - 2.5f)));
      return c;
    });
  });
}

const eng::Sprite* Emblem() {
  return eng::Resources::LoadOrAddSprite("Sprites/Champion/Emblem", [] {
    return eng::Shapes::Paint("Emblem", 160, 160, [](float x, float y) {
      // Static, so the points are built once rather than for every pixel. The smaller outline sits
      // inside the larger and leaves a gold rim, 7 pixels deep along the top.
      static const std::vector<eng::Vector2> kite = {{42, 34}, {118, 34}, {124, 74}, {80, 140}, {36, 74}};
      static const std::vector<eng::Vector2> inner = {{49, 41}, {111, 41}, {116, 74}, {80, 129}, {44, 74}};
      // a greatsword behind the shield, point up
      float blade = std::max(std::fabs(x - 80) - 8 + (y < 22 ? (22 - y) * 0.45f : 0), std::fabs(y - 80) - 76);
      // The taper takes 0.45 pixels per row above y = 22, so at y = 4 the half-width of 8 is used
      // up (18 * 0.45 = 8.1) and the blade ends in a point.
      eng::Color c = WithAlpha(Hex("#f1f5f9"), Coverage(blade));
      c = Over(c, WithAlpha(Hex("#9aa5b1"), Coverage(std::max(std::fabs(x - 80) - 1.5f, std::fabs(y - 80) - 70))));
      // The larger of the two distances is negative only where both are, which makes a box: x from
      // 46 to 114, y from 22 to 32, just above the shield's top edge.
      float guard = std::max(std::fabs(x - 80) - 34, std::fabs(y - 27) - 5);
      c = Over(c, WithAlpha(Hex("#e9c46a"), Coverage(guard)));
      c = Over(c, WithAlpha(Hex("#e9c46a"), Coverage(PolygonDistance(x, y, kite))));
      c = Over(c, WithAlpha(Hex("#2c5aa0"), Coverage(PolygonDistance(x, y, inner))));
      float dx = x - 80, dy = y - 74;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // Eight rays, reaching from 13 to 20 pixels from the centre.
      float sun = 13 + 7 * std::pow(std::fabs(std::cos(4 * a)), 6.f);
      c = Over(c, WithAlpha(Hex("#ffd166"), Coverage(r - sun)));
      c = Over(c, WithAlpha(Hex("#fff7d6"), Coverage(r - 7)));
      return c;
    });
  });
}

}  // namespace content::champion_art
