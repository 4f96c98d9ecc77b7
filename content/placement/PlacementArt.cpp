/*
 * Computes the pictures of the placement layer pixel by pixel and gives out sprites shared under a
 * resource path. Each public function passes LoadOrAddSprite a path and a painter, so a path must
 * differ wherever an argument changes the picture. Painters either compute a colour directly from
 * the pixel position or list shapes for PaintLayers, which stacks them back to front. Shapes are
 * signed distances in pixels, negative inside, and Cover turns these into alpha. Painters capture
 * what they need by value, so they don't depend on the locals of the function that made them.
 */
#include "content/placement/PlacementArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Shapes.h"

namespace content {
namespace {

using eng::Color;
using eng::Vector2;

// Turns a signed distance into coverage with a soft edge one pixel wide: 1 at d = -0.5 or deeper
// inside, 0.5 right on the outline, 0 from d = 0.5 outwards.
float Cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Distance from p to the segment ab, minus a half thickness: a capsule.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
  Vector2 pa = p - a, ba = b - a;
  // h is how far along ab the nearest point lies, from 0 at a to 1 at b; the clamp gives the shape
  // its round ends. The 1e-6 floor avoids dividing by zero when a equals b, and the capsule is
  // then a circle of radius r.
  float h = std::clamp(Vector2::Dot(pa, ba) / std::max(1e-6f, Vector2::Dot(ba, ba)), 0.f, 1.f);
  return (pa - ba * h).Magnitude() - r;
}

// Paints layers back to front: each layer is a signed distance (pixels) and a colour.
struct Layer {
  // Called once for each pixel with its position in pixels; the result is negative inside the
  // shape.
  std::function<float(Vector2)> distance;
  Color color;
};
// The painter keeps its own copy of the layers, so callers may pass a local vector. Order matters:
// a later layer covers the earlier ones.
std::shared_ptr<eng::Sprite> PaintLayers(const std::string& name, int size, const std::vector<Layer>& layers,
                                         float ppu = 100) {
  return eng::Shapes::Paint(
      name, size, size,
      [layers](float x, float y) {
        Color out = Color::Clear();
        for (const Layer& l : layers) {
          float a = Cover(l.distance({x, y})) * l.color.a;
          // Skipping layers that add nothing also protects the division below: with a = 0 over a
          // still clear pixel, na would be 0.
          if (a <= 0) continue;
          // Blends the layer over what is already there, with colours not multiplied by alpha.
          // Dividing by na keeps them at full strength: a layer of alpha 0.8 on a clear pixel
          // gives keep = 0 and na = 0.8 with its own colour unchanged, while over an opaque pixel
          // keep = 0.2 and na = 1.
          float keep = out.a * (1 - a);
          float na = a + keep;
          out = {(l.color.r * a + out.r * keep) / na, (l.color.g * a + out.g * keep) / na,
                 (l.color.b * a + out.b * keep) / na, na};
        }
        return out;
      },
      ppu);
}

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).Magnitude() - r; }

}  // namespace

const eng::Sprite* SunSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Sun/Sun", [] {
    return eng::Shapes::Paint("Sun", 96, 96, [](float x, float y) {
      Vector2 p{x - 48, y - 48};
      float r = p.Magnitude();
      // At the exact centre both arguments would be 0, for which atan2 gives 0 rather than
      // failing.
      float angle = std::atan2(p.y, p.x);
      // Twelve soft rays around a bright core.
      float ray = 34 + 9 * std::pow(std::fabs(std::cos(angle * 6)), 3.f);
      float rayA = Cover(r - ray) * 0.75f;
      float core = Cover(r - 26);
      Color rays{1, 0.78f, 0.2f, rayA};
      Color disc = Color::Lerp({1, 0.98f, 0.7f, 1}, {1, 0.72f, 0.1f, 1}, std::clamp(r / 26, 0.f, 1.f));
      // The glow fades to nothing at radius 46, just inside the 48 pixel half width, so the
      // picture's border never cuts it off.
      float glow = std::max(0.f, 1 - r / 46) * 0.35f;
      Color c = Color::Lerp(rays, disc, core);
      // The largest of the three alphas wins instead of their sum, so overlaps don't brighten.
      // Between two rays at r = 40, rayA and core are 0 and only the glow is left, about 0.05, in
      // the ray colour.
      c.a = std::max({rayA, core, glow});
      return c;
    });
  });
}

const eng::Sprite* RuinSprite(bool isS, int variant) {
  // The path carries both the look and the variant, giving each combination a shared sprite of its
  // own.
  std::string path = std::string("Sprites/Placement/Ruin_") + (isS ? "S" : "Q") + std::to_string(variant);
  return eng::Resources::LoadOrAddSprite(path, [isS, variant, path] {
    if (isS) {
      // A scorched crater with a darker heart; the second variant is wider and cracked.
      float wide = variant == 0 ? 1.f : 1.2f;
      return eng::Shapes::Paint(
          path, 96, 80,
          [wide, variant](float x, float y) {
            // Scaling the point, not the circle, makes the crater an ellipse. Radius 36 spans 36
            // pixels sideways for variant 0, 36 * 1.2 = 43.2 for the other, and 36 / 1.35, about
            // 27, in y; all fit within the 96 by 80 picture.
            Vector2 p{(x - 48) / wide, (y - 42) * 1.35f};
            float r = p.Magnitude();
            float rim = Cover(r - 36);
            Color c =
                Color::Lerp({0.2f, 0.13f, 0.08f, 1}, {0.38f, 0.26f, 0.16f, 1}, std::clamp((r - 10) / 26, 0.f, 1.f));
            // sin(5 * angle) crosses zero ten times a turn, so this draws ten thin dark spokes
            // from the centre, widening outwards.
            if (variant == 1 && std::fabs(std::sin(std::atan2(p.y, p.x) * 5)) < 0.08f && r < 40)
              c = {0.12f, 0.08f, 0.05f, 1};
            // Alpha is set last so that the spokes, whose colour is opaque, are also cut off at
            // the rim.
            c.a = rim * 0.92f;
            return c;
          },
          100);
    }
    // Broken flagstones: a few grey slabs, shifted by variant.
    std::vector<Layer> layers;
    const Color stone{0.55f, 0.54f, 0.5f, 1}, dark{0.32f, 0.31f, 0.3f, 1};
    // Variant 1 moves the first slab by +8 and the second by -8 in x, and the third by +8 in y;
    // the crack painted last stays where it is.
    float s = variant == 0 ? 0 : 8;
    // Each slab is a dark box with a smaller stone box painted over it, slightly shifted, so the
    // dark shows as a thicker edge on one side. Here, with s = 0, the dark box spans x 10 to 50
    // and the stone 11 to 47, leaving 1 pixel on one side and 3 on the other.
    layers.push_back({[s](Vector2 p) {
                        return eng::Shapes::RoundedBoxDistance(p - Vector2{30 + s, 58}, {20, 14}, 4);
                      },
                      dark});
    layers.push_back({[s](Vector2 p) {
                        return eng::Shapes::RoundedBoxDistance(p - Vector2{29 + s, 56}, {18, 12}, 4);
                      },
                      stone});
    layers.push_back({[s](Vector2 p) {
                        return eng::Shapes::RoundedBoxDistance(p - Vector2{66 - s, 62}, {16, 12}, 3);
                      },
                      dark});
    layers.push_back({[s](Vector2 p) {
                        return eng::Shapes::RoundedBoxDistance(p - Vector2{65 - s, 60}, {14, 10}, 3);
                      },
                      stone});
    layers.push_back({[s](Vector2 p) {
                        return eng::Shapes::RoundedBoxDistance(p - Vector2{48, 36 + s}, {22, 12}, 4);
                      },
                      dark});
    layers.push_back({[s](Vector2 p) {
                        return eng::Shapes::RoundedBoxDistance(p - Vector2{47, 34 + s}, {20, 10}, 4);
                      },
                      stone});
    layers.push_back({[](Vector2 p) { return Capsule(p, {36, 30}, {56, 42}, 1.2f); }, dark});
    return PaintLayers(path, 96, layers);
  });
}

const eng::Sprite* CracksSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/Cracks", [] {
    const Color dark{0.16f, 0.1f, 0.05f, 0.95f}, light{0.55f, 0.42f, 0.25f, 0.8f};
    // Cracks that run out from the middle and fork.
    const std::vector<std::vector<Vector2>> cracks = {{{48, 40}, {36, 30}, {30, 14}, {22, 6}},
                                                      {{48, 40}, {62, 34}, {74, 22}, {88, 18}},
                                                      {{48, 40}, {44, 54}, {30, 62}, {18, 74}},
                                                      {{48, 40}, {58, 52}, {66, 66}, {80, 76}},
                                                      {{36, 30}, {20, 34}, {8, 30}},
                                                      {{66, 66}, {76, 60}, {90, 58}},
                                                      {{44, 54}, {52, 66}, {50, 78}}};
    std::vector<Layer> l;
    // The last three lines start on a point of an earlier one, such as {36, 30}, which makes the
    // forks join. Move such a point in both places or the branch comes loose. Comparing i + 1 with
    // the size avoids subtracting from an unsigned value.
    for (const auto& c : cracks)
      for (size_t i = 0; i + 1 < c.size(); ++i) {
        // The half thickness shrinks along a crack: 2.6, 2.0, then 1.4 for the third segment. A
        // crack of more than five segments would reach a negative width.
        float width = 2.6f - 0.6f * static_cast<float>(i);
        Vector2 a = c[i], b = c[i + 1];
        // The light copy goes in first, shifted by one pixel each way, and peeks out from under
        // the dark one as a lit lip. On the first segment it reaches 1.41 + 1.56 = 2.97 pixels
        // from the centre line against 2.6 for the dark.
        l.push_back({[=](Vector2 p) { return Capsule(p, a + Vector2{1, 1}, b + Vector2{1, 1}, width * 0.6f); }, light});
        l.push_back({[=](Vector2 p) { return Capsule(p, a, b, width); }, dark});
      }
    return PaintLayers("Sprites/Placement/Cracks", 96, l);
  });
}

const eng::Sprite* RubbleSprite(int variant) {
  // Must come before the path is built and stone[] is indexed: a variant of 7 becomes 2 and shares
  // that sprite instead of reading past the array.
  variant = std::clamp(variant, 0, 2);
  std::string path = "Sprites/Placement/Rubble" + std::to_string(variant);
  return eng::Resources::LoadOrAddSprite(path, [variant, path] {
    const Color stone[3] = {{0.58f, 0.55f, 0.5f, 1}, {0.45f, 0.36f, 0.26f, 1}, {0.66f, 0.64f, 0.6f, 1}};
    const Color shade{0.25f, 0.22f, 0.2f, 1};
    // Scales the half sizes but not the centres: 1, 0.85 and 0.7, so the stone's half width goes
    // from 28 down to 19.6.
    const float k = 1 - 0.15f * static_cast<float>(variant);
    std::vector<Layer> l;
    l.push_back({[=](Vector2 p) {
                   return eng::Shapes::RoundedBoxDistance(p - Vector2{50, 52}, {30 * k, 22 * k}, 9);
                 },
                 shade});
    l.push_back({[=](Vector2 p) {
                   return eng::Shapes::RoundedBoxDistance(p - Vector2{47, 48}, {28 * k, 20 * k}, 9);
                 },
                 stone[variant]});
    l.push_back({[=](Vector2 p) { return Capsule(p, {34, 40}, {52, 36}, 2.5f); }, {1, 1, 1, 0.35f}});
    return PaintLayers(path, 96, l);
  });
}

const eng::Sprite* ShovelSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/Shovel", [] {
    // The order hides the joints: the grip covers one end of the handle, and the blade, spanning x
    // 54 to 82 and y 56 to 92, covers the other end at {58, 62}.
    std::vector<Layer> layers = {
        {[](Vector2 p) {
           return Capsule(p, {26, 22}, {58, 62}, 5);
         },
         {0.55f, 0.36f, 0.18f, 1}},  // handle
        {[](Vector2 p) {
           return Capsule(p, {20, 16}, {32, 28}, 8);
         },
         {0.45f, 0.28f, 0.14f, 1}},  // grip
        {[](Vector2 p) {
           return eng::Shapes::RoundedBoxDistance(p - Vector2{68, 74}, {14, 18}, 10);
         },
         {0.72f, 0.75f, 0.8f, 1}},
        {[](Vector2 p) {
           return Capsule(p, {62, 66}, {76, 84}, 2);
         },
         {0.9f, 0.92f, 0.95f, 1}},
    };
    return PaintLayers("Shovel", 96, layers, 110);
  });
}

const eng::Sprite* WeaponCardSprite(const std::string& key) {
  std::string path = "Sprites/WeaponCard/" + key;
  return eng::Resources::LoadOrAddSprite(path, [key, path] {
    const Color steel{0.82f, 0.85f, 0.9f, 1}, edge{0.97f, 0.98f, 1, 1}, wood{0.5f, 0.32f, 0.16f, 1},
        gold{0.92f, 0.72f, 0.25f, 1}, dark{0.2f, 0.2f, 0.24f, 1}, ember{1, 0.45f, 0.12f, 1};
    std::vector<Layer> l;
    // Keys are compared whole, prefix included, and byte by byte, so these literals must be
    // encoded just as the caller's key is.
    if (key == "WeaponCard_太刀") {  // a long, slightly curved blade
      for (int i = 0; i < 8; ++i) {
        float t0 = i / 8.f, t1 = (i + 1) / 8.f;
        // A straight line from {20, 80} to {80, 18} bent by a sine that is zero at both ends:
        // halfway, y is 80 - 31 - 10 = 39 instead of 49. Neighbouring segments share an end point,
        // and their round caps close the bend.
        auto at = [](float t) { return Vector2{20 + 60 * t, 80 - 62 * t - 10 * std::sin(t * 3.14159f)}; };
        l.push_back({[=](Vector2 p) { return Capsule(p, at(t0), at(t1), 3.5f); }, steel});
      }
      l.push_back({[](Vector2 p) { return Capsule(p, {14, 86}, {22, 78}, 4); }, dark});
      l.push_back({[](Vector2 p) { return Circle(p, {24, 76}, 6); }, gold});
    } else if (key == "WeaponCard_长剑") {  // straight sword with a crossguard
      l.push_back({[](Vector2 p) { return Capsule(p, {48, 14}, {48, 64}, 5); }, steel});
      l.push_back({[](Vector2 p) { return Capsule(p, {48, 16}, {48, 62}, 1.2f); }, edge});
      l.push_back({[](Vector2 p) { return Capsule(p, {32, 66}, {64, 66}, 3.5f); }, gold});
      l.push_back({[](Vector2 p) { return Capsule(p, {48, 68}, {48, 82}, 3.5f); }, wood});
      l.push_back({[](Vector2 p) { return Circle(p, {48, 85}, 4.5f); }, gold});
    } else if (key == "WeaponCard_阔刀") {  // a broad chopping blade
      l.push_back({[](Vector2 p) { return eng::Shapes::RoundedBoxDistance(p - Vector2{52, 38}, {16, 26}, 6); }, steel});
      l.push_back({[](Vector2 p) { return Capsule(p, {67, 16}, {67, 62}, 1.5f); }, edge});
      l.push_back({[](Vector2 p) { return Capsule(p, {40, 68}, {64, 68}, 3); }, gold});
      l.push_back({[](Vector2 p) { return Capsule(p, {52, 70}, {52, 86}, 4); }, wood});
    } else if (key == "WeaponCard_火铳") {  // a hand gun
      l.push_back({[](Vector2 p) { return Capsule(p, {22, 40}, {80, 40}, 5); }, dark});
      l.push_back({[](Vector2 p) { return eng::Shapes::RoundedBoxDistance(p - Vector2{30, 56}, {9, 16}, 4); }, wood});
      l.push_back({[](Vector2 p) { return Capsule(p, {26, 44}, {48, 44}, 5); }, wood});
      l.push_back({[](Vector2 p) { return Circle(p, {86, 40}, 5); }, ember});
    } else if (key == "WeaponCard_Volkan") {  // a rune staff with a seeking flame
      l.push_back({[](Vector2 p) { return Capsule(p, {30, 84}, {56, 30}, 3.5f); }, wood});
      // The three circles share a centre and must go from largest to smallest, or the big one
      // would cover the others. The outer one is partly transparent and reads as a halo.
      l.push_back({[](Vector2 p) { return Circle(p, {60, 24}, 12); }, {1, 0.65f, 0.2f, 0.6f}});
      l.push_back({[](Vector2 p) { return Circle(p, {60, 24}, 7); }, ember});
      l.push_back({[](Vector2 p) { return Circle(p, {60, 24}, 3); }, {1, 0.95f, 0.7f, 1}});
    } else if (key == "WeaponCard_Garrow") {  // a squat lobbing cannon
      l.push_back({[](Vector2 p) { return Capsule(p, {34, 56}, {66, 34}, 11); }, dark});
      l.push_back({[](Vector2 p) { return Circle(p, {66, 34}, 8); }, {0.1f, 0.1f, 0.12f, 1}});
      l.push_back({[](Vector2 p) { return Circle(p, {36, 70}, 12); }, wood});
      l.push_back({[](Vector2 p) { return Circle(p, {36, 70}, 4); }, gold});
    } else {
      // An unknown key still gets a sprite, stored under its own path, so callers need no special
      // case.
      l.push_back({[](Vector2 p) { return Circle(p, {48, 48}, 24); }, steel});
    }
    return PaintLayers(path, 96, l);
  });
}

const eng::Sprite* CardFrameSprite(bool weapon) {
  std::string path = weapon ? "Sprites/Placement/CardFrame_Weapon" : "Sprites/Placement/CardFrame_Hero";
  return eng::Resources::LoadOrAddSprite(path, [weapon, path] {
    Color top = weapon ? Color{0.55f, 0.62f, 0.74f, 1} : Color{0.93f, 0.86f, 0.62f, 1};
    Color bottom = weapon ? Color{0.3f, 0.35f, 0.46f, 1} : Color{0.72f, 0.58f, 0.33f, 1};
    Color border = weapon ? Color{0.16f, 0.2f, 0.3f, 1} : Color{0.42f, 0.28f, 0.12f, 1};
    return eng::Shapes::Paint(path, 108, 140, [=](float x, float y) {
      float d = eng::Shapes::RoundedBoxDistance({x - 54, y - 70}, {54, 70}, 12);
      Color c = Color::Lerp(top, bottom, y / 140);
      // The distance is negative inside, so this paints a border 4 pixels deep. At x = 2, y = 70
      // the distance is -2, which is border; at the centre it is -54 and the gradient stays.
      if (d > -4) c = border;
      // Comes after the border choice, so the rounded corners fade out whichever colour was
      // picked.
      c.a = Cover(d);
      return c;
    });
  });
}

const eng::Sprite* CoinSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/Coin", [] {
    return eng::Shapes::Ellipse("Coin", 40, 40, {1, 0.82f, 0.25f, 1}, 3, {0.7f, 0.45f, 0.1f, 1});
  });
}

const eng::Sprite* MissingPictureSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/MissingPicture", [] {
    return eng::Shapes::Ellipse("MissingPicture", 80, 80, {0.6f, 0.6f, 0.62f, 1}, 4, {0.3f, 0.3f, 0.32f, 1});
  });
}

const eng::Sprite* LawnTileSprite(bool light) {
  std::string path = light ? "Sprites/Placement/Lawn_Light" : "Sprites/Placement/Lawn_Dark";
  return eng::Resources::LoadOrAddSprite(path, [light, path] {
    const Color base = light ? Color{0.42f, 0.66f, 0.27f, 1} : Color{0.35f, 0.58f, 0.23f, 1};
    auto hash = [light](int x, int y) {
      // Speckle comes from the pixel position alone, so a tile looks the same on each run.
      // Unsigned arithmetic is needed because the products overflow, and unsigned overflow wraps
      // by definition. The 17 gives the light tile a different pattern from the dark one.
      uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + (light ? 17u : 0u);
      h = (h ^ (h >> 13)) * 1274126177u;
      // Keeps the low 16 bits and scales them to 0..1.
      return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
    };
    return eng::Shapes::Paint(
        path, 64, 64,
        [=](float x, float y) {
          // Speckled blades, darker toward the edges so that neighbouring cells part softly.
          float n = hash(static_cast<int>(x / 2), static_cast<int>(y / 2)) * 0.6f +
                    hash(static_cast<int>(x / 5) + 91, static_cast<int>(y / 5)) * 0.4f;
          float edge = std::min({x, 64 - x, y, 64 - y}) / 64;
          // The edge band covers the outer 2.56 pixels (0.04 * 64) and rises from 0.9 to exactly 1
          // where it ends, so no line shows there. Altogether k stays between about 0.77 and 1.1.
          float k = (0.9f + 0.2f * n) * (edge < 0.04f ? 0.9f + edge * 2.5f : 1.f) * (y > 57 ? 0.95f : 1.f);
          return Color{std::min(1.f, base.r * k), std::min(1.f, base.g * k), std::min(1.f, base.b * k), 1};
        },
        64);
  });
}

const eng::Sprite* PreviewShadowSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/PreviewShadow", [] {
    return eng::Shapes::Paint("PreviewShadow", 96, 40, [](float x, float y) {
      // Dividing by the half sizes makes r = 1 the ellipse that touches the picture's borders.
      // Alpha falls from 0.45 in the middle to 0.225 halfway out; in the corners r exceeds 1 and
      // the max keeps alpha from going negative.
      float r = Vector2{(x - 48) / 48, (y - 20) / 20}.Magnitude();
      return Color{0, 0, 0, std::max(0.f, 1 - r) * 0.45f};
    });
  });
}

}  // namespace content
