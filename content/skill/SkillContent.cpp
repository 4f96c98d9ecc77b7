// Every hero kind's skill with the looks it shows and releases. The looks are painted once at
// start-up; objects a skill shows are children of the hero template, hidden until the skill
// fires, and objects it releases come from the battle's pools and end themselves.
#include "content/skill/SkillContent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "content/foundation/Effects.h"
#include "content/hero/HeroTemplates.h"
#include "content/skill/SkillLooks.h"
#include "content/sun/SunContent.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameTables.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/WeaponAttackRange.h"
#include "game/skill/HeroSkillEvent.h"
#include "game/skill/HeroSkillEvent_Ambrel_Gulvane.h"
#include "game/skill/HeroSkillEvent_Drossel_Ismere.h"
#include "game/skill/HeroSkillEvent_Eskavel.h"
#include "game/skill/HeroSkillEvent_Fentrel_Umbrin.h"
#include "game/skill/HeroSkillEvent_Pellory.h"
#include "game/skill/HeroSkillEvent_Quillon.h"
#include "game/skill/HeroSkillEvent_Rudmar.h"
#include "game/skill/HeroSkillEvent_Ruvvet_Pyrelle.h"
#include "game/skill/HeroSkillEvent_Stavik_Brakka.h"
#include "game/skill/HeroSkillEvent_Tovrin_Orlune_属性.h"
#include "game/skill/HeroSkillEvent_Tovrin_Orlune_技能.h"
#include "game/skill/HeroSkillEvent_Velsha.h"
#include "game/skill/RandomMovementAtEdge.h"
#include "game/skill/SkillAreaDamage.h"
#include "game/skill/SkillQueries.h"
#include "game/skill/SkillWeaponCharge.h"
#include "game/ui/Controller_VFX.h"

namespace content {
namespace {

using eng::Color;
using eng::Vector2;

// Rays start at chest height, where they cross the bodies of the row's enemies (as the
// heroes' own targeting does).
constexpr Vector2 kChest{0, 0.35f};
// Ground looks lie on the battlefield, above the lawn and its ruins, under every body.
constexpr const char* kGroundLayer = "Background";
// The aura and the heal disc use this order; Velsha's area and the lobber's zone use one more, so
// where they overlap a marked area is drawn over a glow.
constexpr int kGroundOrder = 8;

// ---- painting ----

const eng::Sprite* Sprite(const std::string& path, const std::function<std::shared_ptr<eng::Sprite>()>& make) {
  // The path is the cache key, and make runs just when nothing is stored under it. Two pictures
  // given the same path would both show whichever was painted first, so each look needs a path of
  // its own.
  if (const eng::Sprite* s = eng::Resources::LoadSprite(path)) return s;
  return eng::Resources::AddSprite(path, make());
}

// A smoothstep: 0 up to edge0, 1 from edge1, with a flat slope at both ends so no crease shows in
// the light. For edges 0.05 and 0.35, x = 0.2 gives t = 0.5 and a result of 0.5. The edges must
// differ, as their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Coverage of a band |d| <= half around 0, antialiased over a pixel.
float Band(float d, float half) { return std::clamp(half - std::fabs(d) + 0.5f, 0.f, 1.f); }

// Composites with straight, not premultiplied, alpha, so the colours are divided by the joint
// alpha again. With both alphas at 0.5 the result has alpha 0.75, and its colour is two thirds top
// and one third under.
Color Over(Color top, Color under) {
  float a = top.a + under.a * (1 - top.a);
  // Two fully transparent inputs would divide by zero in mix.
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Scales the colour's own alpha rather than replacing it, so a faint colour stays faint at full
// coverage. The clamp lets callers pass sums and products that stray outside 0 to 1.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * std::clamp(a, 0.f, 1.f)}; }

// Distance from p to the segment ab.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  // t is the foot of the perpendicular as a fraction of ab; clamping it makes points beyond an end
  // measure to that end, which rounds the stroke's tips. The ends must not coincide, since the
  // squared length is the divisor.
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
  float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
  return std::sqrt(dx * dx + dy * dy);
}

// Coverage of a five-pointed star of outer radius r centred at c.
float Star(Vector2 p, Vector2 c, float r, float turn = 0) {
  float dx = p.x - c.x, dy = p.y - c.y;
  float d = std::sqrt(dx * dx + dy * dy);
  float a = std::atan2(dy, dx) + turn;
  // k runs from 0 to 1 across each fifth of a turn. std::fmod keeps the sign of its input and
  // atan2 goes down to -pi, so ten pi are added first; that is a whole number of fifths (25), so
  // it doesn't turn the star.
  float k = std::fmod(a + 10 * eng::Mathf::PI, 2 * eng::Mathf::PI / 5) / (2 * eng::Mathf::PI / 5);
  // The outline is at full radius where k is 0 or 1 and falls to 0.45 r halfway, at k = 0.5. With
  // r = 30 the points reach 30 pixels and the notches 13.5. With no turn, one point looks to the
  // right.
  float edge = r * (0.45f + 0.55f * std::fabs(1 - 2 * k));
  return std::clamp(edge - d + 0.5f, 0.f, 1.f);
}

// A ground disc: a soft fill that brightens towards a bright rim, with extra marks inside.
std::shared_ptr<eng::Sprite> Disc(const std::string& name, Color color, float fill,
                                  const std::function<float(float r, float angle)>& marks) {
  const int n = 256;
  const float c = n / 2.f;
  return eng::Shapes::Paint(name, n, n, [=](float x, float y) {
    float dx = x - c, dy = y - c;
    float d = std::sqrt(dx * dx + dy * dy);
    // Here r = 1 lies 126 pixels out, two short of the picture's edge, which leaves room for the
    // antialiased border. The marks receive this same r, so they needn't know the picture's size.
    float r = d / (c - 2);
    // Past about 128.5 pixels nothing can be covered, so the corners skip the rest, the marks
    // included.
    if (r > 1.02f) return Color{0, 0, 0, 0};
    float inside = std::clamp((c - 2 - d) + 0.5f, 0.f, 1.f);
    // The square keeps the middle faint: a fill of 0.42 gives about 0.15 at the centre and the
    // whole 0.42 at the rim.
    float alpha = fill * (0.35f + 0.65f * r * r) * inside;
    // The rim is centred 121 pixels out and about 9 wide, so it ends just inside the disc's own
    // edge.
    float rim = Band(d - (c - 7), 4.5f);
    alpha = std::max(alpha, 0.95f * rim);
    // Layers are joined by the larger alpha, not by a sum, so a mark crossing the fill or the rim
    // can't push the alpha past its own strength.
    alpha = std::max(alpha, marks(r, std::atan2(dy, dx)) * inside);
    Color out = color;
    // The rim burns whiter.
    out = Color::Lerp(out, Color::White(), 0.45f * rim);
    return WithAlpha(out, alpha);
  });
}

// A box the size of the nine-cell area, with a border and corner brackets.
std::shared_ptr<eng::Sprite> AreaBox(const std::string& name, Color color, float fill,
                                     const std::function<float(float u, float v)>& marks) {
  const int w = 200, h = 280;
  return eng::Shapes::Paint(name, w, h, [=](float x, float y) {
    // Distance to the nearest of the four sides, which the border and the brackets both measure
    // from.
    float dEdge = std::min({x, y, w - x, h - y});
    float alpha = fill;
    alpha = std::max(alpha, 0.8f * Band(dEdge - 5, 2.5f));
    // Brackets at the corners: thick strokes along each edge near the corner.
    bool nearCornerX = x < 40 || x > w - 40, nearCornerY = y < 40 || y > h - 40;
    // Near a corner means within 40 pixels of a vertical side and of a horizontal one; the
    // 12-pixel limit then cuts that square down to an L. The brackets are set to full alpha and so
    // cover the border beneath them.
    if ((nearCornerX && nearCornerY) && dEdge < 12) alpha = 1;
    // The marks get u and v from -1 to 1 on each axis. The picture is 1.4 times as tall as wide,
    // so a mark that should be round in it has to stretch v by 1.4 first. The function is called
    // for each pixel and must not be empty.
    alpha = std::max(alpha, marks((x - w / 2.f) / (w / 2.f), (y - h / 2.f) / (h / 2.f)));
    return WithAlpha(color, alpha);
  });
}

// Makes a child that is active from the start; a caller whose look should start hidden has to
// switch off this object or a parent of it. The position is local to the parent, and the size is
// that of the drawn sprite, whatever its pixel count.
eng::GameObject* Picture(eng::Transform& parent, const std::string& name, const eng::Sprite* sprite, Vector2 size,
                         const std::string& layer, int order, eng::Vector3 at = {}) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  g->transform().SetLocalPosition(at);
  auto* r = g->AddComponent<eng::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return g;
}

// ---- the looks ----

const eng::Sprite* AuraSprite() {
  return Sprite("Sprites/Skill/SunAura", [] {
    // Golden light with twelve rays: the attack aura around the sun producer.
    return Disc("SunAura", {1, 0.78f, 0.2f, 1}, 0.42f, [](float r, float a) {
      float core = 0.5f * (1 - Smooth(0.05f, 0.35f, r));
      // The rays below have faded to nothing at both of these radii, so leaving early makes no
      // visible step. Between 0.22 and 0.35 the core is still fading, which is why it is returned
      // here and not zero.
      if (r < 0.22f || r > 0.9f) return core;
      float ray = std::pow(std::max(0.f, std::cos(a * 6)), 16.f);
      return std::max(core, 0.75f * ray * Smooth(0.22f, 0.4f, r) * (1 - Smooth(0.7f, 0.9f, r)));
    });
  });
}

const eng::Sprite* HealDiscSprite() {
  return Sprite("Sprites/Skill/HealDisc", [] {
    // Green light with an inner ring and a cross: the healer at work.
    return Disc("HealDisc", {0.35f, 1, 0.45f, 1}, 0.26f, [](float r, float a) {
      // Multiplying by 126, the pixel radius that r = 1 stands for in Disc, turns the difference
      // back into pixels, so the ring is about 5 pixels wide at roughly 83 pixels from the centre.
      float inner = 0.7f * Band((r - 0.66f) * 126, 2.5f);
      float cx = std::fabs(r * std::cos(a)), cy = std::fabs(r * std::sin(a));
      // Two crossed bars, each about 11 pixels to either side of its axis and 38 long from the
      // centre. The test is yes or no, so their edges are not antialiased.
      float cross = (cx < 0.09f && cy < 0.3f) || (cy < 0.09f && cx < 0.3f) ? 0.6f : 0.f;
      return std::max(inner, cross);
    });
  });
}

const eng::Sprite* HealMarkSprite() {
  return Sprite("Sprites/Skill/HealMark", [] {
    return eng::Shapes::Paint("HealMark", 64, 64, [](float x, float y) {
      float dx = std::fabs(x - 32), dy = std::fabs(y - 32);
      // A plus: a bright core inside a darker border.
      float box = std::min(std::max(dx - 9, dy - 26), std::max(dx - 26, dy - 9));
      Color border{0.1f, 0.45f, 0.15f, std::clamp(0.5f - box, 0.f, 1.f)};
      // For each bar the larger of the two axis distances is the distance to a box, negative
      // inside; the smaller over both bars joins them into a plus. The core is 4 pixels slimmer
      // and shorter than the border on every side, and that difference is the dark outline.
      float core = std::min(std::max(dx - 5, dy - 22), std::max(dx - 22, dy - 5));
      Color fill{0.55f, 1, 0.55f, std::clamp(0.5f - core, 0.f, 1.f)};
      // Whitens the middle by up to half, fading out where dx + dy reaches 14 pixels.
      fill = Color::Lerp(fill, Color::White(), 0.5f * std::clamp(1 - (dx + dy) / 14, 0.f, 1.f));
      return Over(fill, border);
    });
  });
}

const eng::Sprite* ShieldSprite() {
  return Sprite("Sprites/Skill/WallShield", [] {
    const int w = 112, h = 272;
    return eng::Shapes::Paint("WallShield", w, h, [=](float x, float y) {
      // A tall capsule of blue light with a honeycomb, brightest at its rim, in a soft glow.
      Vector2 half{w / 2.f - 14, h / 2.f - 14};
      // The distance is negative inside the capsule. The half size leaves a margin of 14 pixels,
      // so the glow, which ends 12 pixels outside the edge, isn't cut off by the picture.
      float d = eng::Shapes::RoundedBoxDistance({x - w / 2.f, y - h / 2.f}, half, 38);
      float glow = d > 0 ? std::clamp(1 - d / 12, 0.f, 1.f) : 0;
      float inside = std::clamp(0.5f - d, 0.f, 1.f);
      // Hexagon-ish cells: offset rows of a square lattice, with bright seams.
      float row = std::floor(y / 16);
      // Every other row is shifted by half a cell, like bricks. u and v count cells of 18 by 16
      // pixels, so whole numbers are the seams; the shift changes exactly where v is whole, on a
      // seam, and so leaves no break inside a cell.
      float u = x / 18 + (static_cast<int>(row) % 2) * 0.5f, v = y / 16;
      // Pixels to the nearest seam of either direction; the factors undo the divisions above.
      float seam = std::min(std::fabs(u - std::round(u)) * 18, std::fabs(v - std::round(v)) * 16);
      float lattice = 0.55f * std::clamp(1.5f - seam, 0.f, 1.f);
      float rim = Band(d + 3, 3.5f);
      // The larger alpha wins: 0.42 in a cell, up to 0.97 on a seam, 0.98 on the rim. Inside the
      // capsule the glow is zero; squaring it makes it drop off quickly outside.
      float alpha = std::max({(0.42f + lattice) * inside, 0.98f * rim, 0.45f * glow * glow});
      Color c = Color::Lerp({0.3f, 0.62f, 1, 1}, Color::White(), std::max(0.7f * rim, 0.5f * lattice));
      return WithAlpha(c, alpha);
    });
  });
}

const eng::Sprite* WarningSprite() {
  return Sprite("Sprites/Skill/BlastWarning", [] {
    // The warning is plain fill, border and brackets. The marks still have to be a callable
    // function, because AreaBox calls it for each pixel.
    return AreaBox("BlastWarning", {1, 0.22f, 0.12f, 1}, 0.16f, [](float, float) { return 0.f; });
  });
}

const eng::Sprite* FuseSparkSprite() {
  return Sprite("Sprites/Skill/FuseSpark", [] {
    return eng::Shapes::Paint("FuseSpark", 64, 64, [](float x, float y) {
      float s = Star({x, y}, {32, 32}, 30);
      float glow = std::clamp(1 - std::hypot(x - 32, y - 32) / 30, 0.f, 1.f);
      // The glow is squared so that it gathers near the star, and lies under it so the pale star
      // keeps its own colour.
      return Over(WithAlpha({1, 1, 0.75f, 1}, s), WithAlpha({1, 0.55f, 0.1f, 1}, glow * glow));
    });
  });
}

const eng::Sprite* FireballSprite() {
  return Sprite("Sprites/Skill/Fireball", [] {
    const int n = 256;
    const float c = n / 2.f;
    return eng::Shapes::Paint("Fireball", n, n, [=](float x, float y) {
      float dx = x - c, dy = y - c;
      float a = std::atan2(dy, dx);
      // Flame tongues: the rim wavers with the angle.
      float rim = (c - 6) * (0.82f + 0.1f * std::sin(a * 7) + 0.08f * std::sin(a * 13 + 1.3f));
      // Distance as a share of the local rim, so the colour bands below follow the tongues instead
      // of being plain circles.
      float d = std::sqrt(dx * dx + dy * dy) / rim;
      if (d > 1.05f) return Color{0, 0, 0, 0};
      // Multiplying by the rim turns the share back into pixels, which keeps the soft edge one
      // pixel wide on long and short tongues alike.
      float cover = std::clamp((1 - d) * rim + 0.5f, 0.f, 1.f);
      // Each band starts with the colour the one before it ended on, so there are no steps: near
      // white to yellow at 0.3, orange at 0.65, dark red at 1.05, where the early return above
      // takes over.
      Color col = d < 0.3f    ? Color::Lerp({1, 1, 0.9f, 1}, {1, 0.9f, 0.35f, 1}, d / 0.3f)
                  : d < 0.65f ? Color::Lerp({1, 0.9f, 0.35f, 1}, {1, 0.45f, 0.1f, 1}, (d - 0.3f) / 0.35f)
                              : Color::Lerp({1, 0.45f, 0.1f, 1}, {0.6f, 0.1f, 0.05f, 1}, (d - 0.65f) / 0.4f);
      return WithAlpha(col, cover * (d < 0.85f ? 1 : 0.75f));
    });
  });
}

const eng::Sprite* DustRingSprite() {
  return Sprite("Sprites/Skill/DustRing", [] {
    const int w = 256, h = 128;
    return eng::Shapes::Paint("DustRing", w, h, [=](float x, float y) {
      // Scaling each axis by its own half size makes the ring an ellipse, twice as wide as it is
      // high like the picture, with r = 1 four pixels inside the border.
      float u = (x - w / 2.f) / (w / 2.f - 4), v = (y - h / 2.f) / (h / 2.f - 4);
      float r = std::sqrt(u * u + v * v);
      // The ring peaks at r = 0.74 and reaches zero at 0.48 and 1. The root below fattens it: at r
      // = 0.87 the ring is 0.5 and the alpha about 0.64.
      float ring = std::clamp(1 - std::fabs(r - 0.74f) / 0.26f, 0.f, 1.f);
      return Color{0.55f, 0.42f, 0.28f, 0.9f * std::sqrt(ring)};
    });
  });
}

const eng::Sprite* ImpactStarSprite() {
  return Sprite("Sprites/Skill/ImpactStar", [] {
    return eng::Shapes::Paint("ImpactStar", 128, 128, [](float x, float y) {
      float dx = x - 64, dy = y - 64;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // Eight sharp spikes round a white core.
      float spike = std::pow(std::fabs(std::cos(a * 4)), 6.f);
      // From 18 pixels between the spikes to 60 at their tips, inside the 64 the picture has.
      float reach = 18 + 42 * spike;
      float cover = std::clamp(reach - d + 0.5f, 0.f, 1.f);
      Color col = Color::Lerp({1, 1, 0.95f, 1}, {1, 0.75f, 0.25f, 1}, std::clamp(d / 60, 0.f, 1.f));
      return WithAlpha(col, cover);
    });
  });
}

const eng::Sprite* VelshaAreaSprite() {
  return Sprite("Sprites/Skill/VelshaArea", [] {
    // Violet ground with a ring of runes: everything in it is held.
    return AreaBox("VelshaArea", {0.72f, 0.45f, 1, 1}, 0.17f, [](float u, float v) {
      // 1.96 is 1.4 squared, the stretch that undoes AreaBox's taller v axis; without it the rings
      // would be ovals in the picture.
      float r = std::sqrt(u * u + v * v * 1.96f);
      // The factor 90 brings a difference in r near to pixels, as r = 1 is 100 of them along u. So
      // Band's half width and its soft edge keep roughly their usual meaning.
      float ring = 0.7f * Band((r - 0.82f) * 90, 2.f);
      float inner = 0.45f * Band((r - 0.62f) * 90, 1.5f);
      float a = std::atan2(v * 1.4f, u);
      // Twelve short marks, one each pi / 6, about 7 degrees wide and lying between the two rings.
      // The ten pi keep the input of std::fmod positive for the lower half of the circle, where
      // the angle is negative.
      float ticks = r > 0.65f && r < 0.8f && std::fmod(a + 10 * eng::Mathf::PI, eng::Mathf::PI / 6) < 0.12f ? 0.6f : 0;
      return std::max({ring, inner, ticks});
    });
  });
}

const eng::Sprite* StunStarsSprite() {
  return Sprite("Sprites/Skill/StunStars", [] {
    return eng::Shapes::Paint("StunStars", 128, 128, [](float x, float y) {
      Color out{0, 0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        // A third of a turn apart on a circle of radius 42. The same angle also turns each star,
        // so the three don't all look the same way.
        float a = i * 2 * eng::Mathf::PI / 3;
        Vector2 c{64 + 42 * std::cos(a), 64 + 42 * std::sin(a)};
        float star = Star({x, y}, c, 19, a);
        float edge = Star({x, y}, c, 23, a);
        // The larger dark star lies under the bright one and shows as its outline. Each pass is
        // laid over what the earlier ones left, so the loop needs out to start fully transparent.
        out = Over(WithAlpha({1, 0.92f, 0.3f, 1}, star), Over(WithAlpha({0.45f, 0.25f, 0.05f, 1}, edge), out));
      }
      return out;
    });
  });
}

const eng::Sprite* SkillHitSprite() {
  return Sprite("Sprites/Skill/SkillHit", [] {
    return eng::Shapes::Paint("SkillHit", 96, 96, [](float x, float y) {
      // A jagged violet spark.
      float dx = x - 48, dy = y - 48;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // Six spikes, turned a little by the 0.4 so that none lies exactly on the horizontal. They
      // reach from 12 to 46 pixels, within the picture's half size of 48.
      float spike = std::pow(std::fabs(std::cos(a * 3 + 0.4f)), 4.f);
      float reach = 12 + 34 * spike;
      float cover = std::clamp(reach - d + 0.5f, 0.f, 1.f);
      Color col = Color::Lerp({1, 0.95f, 1, 1}, {0.7f, 0.35f, 1, 1}, std::clamp(d / 40, 0.f, 1.f));
      return WithAlpha(col, cover);
    });
  });
}

const eng::Sprite* BladeSparkSprite() {
  return Sprite("Sprites/Skill/BladeSpark", [] {
    return eng::Shapes::Paint("BladeSpark", 64, 64, [](float x, float y) {
      float a = Segment({x, y}, {10, 54}, {54, 10}), b = Segment({x, y}, {14, 18}, {50, 46});
      // Band takes the distance to a stroke's middle line, so these cuts are about 6 and 4 pixels
      // wide. The larger coverage joins them without a brighter spot at the crossing.
      float cover = std::max(Band(a, 3), Band(b, 2));
      return Color{0.92f, 0.97f, 1, cover};
    });
  });
}

const eng::Sprite* LobberZoneSprite() {
  return Sprite("Sprites/Skill/LobberZone", [] {
    // A target on the ground: dashed border, two rings and a cross.
    return AreaBox("LobberZone", {1, 0.5f, 0.12f, 1}, 0.15f, [](float u, float v) {
      float r = std::sqrt(u * u + v * v * 1.96f);
      float ring1 = 0.85f * Band((r - 0.7f) * 90, 2.5f);
      float ring2 = 0.6f * Band((r - 0.35f) * 90, 2.f);
      // The two limits give lines of equal weight: 0.025 of the half width of 100 pixels and 0.018
      // of the half height of 140 are both about 2.5 pixels to each side. The limit on r ends the
      // cross a little outside the larger ring.
      float cross = (std::fabs(u) < 0.025f || std::fabs(v) < 0.018f) && r < 0.85f ? 0.7f : 0.f;
      return std::max({ring1, ring2, cross});
    });
  });
}

const eng::Sprite* BladesSprite() {
  return Sprite("Sprites/Skill/EskavelBlades", [] {
    const int n = 224;
    const float c = n / 2.f;
    return eng::Shapes::Paint("EskavelBlades", n, n, [=](float x, float y) {
      float dx = x - c, dy = y - c;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // A pale whirl with a bright rim, three hooked blades with dark backs, and a hub.
      float disc = std::clamp(c - 4 - d + 0.5f, 0.f, 1.f);
      // The whirl gets denser outwards, from 0.18 to nearly 0.38, and stays thin enough to see the
      // ground and bodies through.
      Color out = WithAlpha({0.55f, 0.85f, 1, 1}, disc * (0.18f + 0.2f * (d / c)));
      out = Over(WithAlpha({0.8f, 0.95f, 1, 1}, 0.8f * Band(d - (c - 7), 2.5f)), out);
      for (int i = 0; i < 3; ++i) {
        // The angle past this blade's root, brought into 0 to two pi; the added ten pi keep
        // std::fmod's input positive for every blade. 2.1 radians is just over a third of a turn,
        // so each blade ends about where the next begins.
        float k = std::fmod(a - i * 2 * eng::Mathf::PI / 3 + 10 * eng::Mathf::PI, 2 * eng::Mathf::PI);
        // Each blade sweeps a third of a turn while it reaches out to the rim, thinning as it goes.
        if (k > 2.1f) continue;
        float along = k / 2.1f;
        // A spiral from 24 pixels out to 100, while the half width shrinks from 17.5 to 2.5.
        // Halfway along, the blade's middle is 62 pixels out and its half width 10.
        float radius = 24 + (c - 12 - 24) * along;
        float half = 15 * (1 - along) + 2.5f;
        float edge = Band(d - radius, half + 2.5f);
        float cover = Band(d - radius, half);
        Color steel = Color::Lerp({0.72f, 0.78f, 0.86f, 1}, Color::White(), along);
        // The dark shape is 2.5 pixels wider on both sides and goes under the steel, which leaves
        // an outline.
        out = Over(WithAlpha(steel, cover), Over(WithAlpha({0.12f, 0.16f, 0.24f, 1}, edge), out));
      }
      float hub = std::clamp(22 - d + 0.5f, 0.f, 1.f);
      float hubEdge = std::clamp(26 - d + 0.5f, 0.f, 1.f);
      // Painted last, so that the hub covers the blunt roots of the blades.
      out = Over(WithAlpha({0.45f, 0.5f, 0.6f, 1}, hub), Over(WithAlpha({0.12f, 0.16f, 0.24f, 1}, hubEdge), out));
      return out;
    });
  });
}

const eng::Sprite* ChargeSprite() {
  return Sprite("Sprites/Skill/RudmarCharge", [] {
    const int w = 224, h = 112;
    return eng::Shapes::Paint("RudmarCharge", w, h, [=](float x, float y) {
      float v = (y - h / 2.f) / (h / 2.f);
      // A wedge of golden force pointing right, streaming into a trail behind it.
      float head = 150;
      Color out{0, 0, 0, 0};
      if (x < head) {
        float t = x / head;
        // Half widths are shares of the half height here: the trail widens from 0.15 at the left
        // to 0.7 at the head. Multiplying by h / 2 below turns the difference into pixels for the
        // soft edge.
        float half = 0.15f + 0.55f * t;
        // Varying with v makes lengthwise streaks; the small share of x tilts them slightly. The
        // result runs from 0 to 1 and dims the trail to no less than 0.45 of its strength.
        float streak = 0.5f + 0.5f * std::sin(v * 19 + x * 0.05f);
        float cover = std::clamp((half - std::fabs(v)) * h / 2 + 0.5f, 0.f, 1.f);
        out = WithAlpha(Color::Lerp({1, 0.45f, 0.1f, 1}, {1, 0.85f, 0.35f, 1}, t),
                        cover * std::sqrt(t) * (0.45f + 0.55f * streak));
      }
      float tip = w - 6;
      // A straight taper from 0.95 of the half height at the head to nothing at the tip, 6 pixels
      // short of the right border.
      float halfAtX = (tip - x) / (tip - head) * 0.95f;
      // The tip begins at x = 120 and the trail runs on to 150, so they overlap and no gap opens
      // between them; the tip is laid on top.
      if (x >= head * 0.8f && x <= tip) {
        float cover = std::clamp((halfAtX - std::fabs(v)) * h / 2 + 0.5f, 0.f, 1.f);
        // At the very tip the half width is zero, and the floor of 0.01 keeps the division
        // defined.
        float core = std::clamp(1 - std::fabs(v) / std::max(halfAtX, 0.01f), 0.f, 1.f);
        Color c = Color::Lerp({1, 0.6f, 0.15f, 1}, {1, 0.97f, 0.8f, 1}, core);
        out = Over(WithAlpha(c, cover), out);
      }
      return out;
    });
  });
}

const eng::Sprite* BoltSprite() {
  return Sprite("Sprites/Skill/RoamingBolt", [] {
    const int w = 200, h = 80;
    return eng::Shapes::Paint("RoamingBolt", w, h, [=](float x, float y) {
      // A white-hot head on the right in an electric-blue halo, with a tapering comet tail
      // behind it; a dark edge keeps it readable over the bright grass.
      Vector2 head{w - 40.f, h / 2.f};
      // The head's centre is at 160, 40. The halo's radius of 38 fits within the half height of
      // 40, so it isn't cut off above or below.
      float dh = std::hypot(x - head.x, y - head.y);
      float halo = std::clamp(1 - dh / 38, 0.f, 1.f);
      float core = std::clamp(1 - dh / 17, 0.f, 1.f);
      float t = std::clamp(x / head.x, 0.f, 1.f);
      // The square keeps the tail thin for most of its length: 3 pixels at the left end, about 7
      // halfway and 20 at the head. The coverage is multiplied by t as well, so the tail also
      // fades out backwards.
      float half = 3 + 17 * t * t;
      float dy = std::fabs(y - h / 2.f);
      float tail = x < head.x ? std::clamp(half - dy + 0.5f, 0.f, 1.f) * t : 0;
      float tailEdge = x < head.x ? std::clamp(half + 3 - dy + 0.5f, 0.f, 1.f) * t : 0;
      float headEdge = std::clamp(24 - dh + 0.5f, 0.f, 1.f);
      // The layers go from back to front: this dark edge, 3 pixels wider than the tail, then the
      // blue, then the white core. Another order would bury the core or hide the tail.
      Color out = WithAlpha({0.05f, 0.1f, 0.35f, 1}, 0.85f * std::max(tailEdge * t, headEdge));
      Color blue = Color::Lerp({0.2f, 0.45f, 1, 1}, {0.55f, 0.9f, 1, 1}, t);
      out = Over(WithAlpha(blue, std::max(tail * 0.95f, halo * 0.95f)), out);
      // The factor 2.5 keeps the core opaque until its value falls to 0.4, about 10 pixels from
      // the centre, and it fades over the last 7.
      out = Over(WithAlpha(Color::Lerp({0.7f, 0.95f, 1, 1}, Color::White(), core), std::min(1.f, core * 2.5f)), out);
      return out;
    });
  });
}

// ---- pooled templates ----

// Looked up each time, so that the templates come back after the registry was cleared.
const eng::Prefab* Template(const std::string& path, std::function<void(eng::GameObject&)> build) {
  // A skill's field and the battle's pool each call the same prefab function, and this lookup is
  // what gives both the same template. The path must therefore be unique to one build function.
  if (const eng::Prefab* p = eng::Resources::LoadPrefab(path)) return p;
  return eng::Resources::AddPrefab(path, std::move(build));
}

// An effect that ends itself after `life` seconds, drawn on `layer` at `order`.
game::Controller_VFX* EffectBase(eng::GameObject& root, const std::string& name, float life) {
  root.name = name;
  auto* vfx = root.AddComponent<game::Controller_VFX>();
  // The look components on the same root are given the same length of time, so a fade finishes as
  // the effect ends. Change the two together.
  vfx->coolDowns = life;
  return vfx;
}

}  // namespace

const eng::Prefab* HealMarkPrefab() {
  return Template("Prefabs/Skill/HealMark", [](eng::GameObject& root) {
    EffectBase(root, "HealMark", 0.9f);
    // The mark's own renderer is the one the healer puts on its row.
    auto* r = root.AddComponent<eng::SpriteRenderer>();
    r->sprite = HealMarkSprite();
    r->size = {0.42f, 0.42f};
    r->sortingLayerName = "Effect";
    r->sortingOrder = 20;
    auto* rise = root.AddComponent<SkillRiseAndFade>();
    // Equal to the life passed to EffectBase: a longer one would be cut off before the mark has
    // faded.
    rise->life = 0.9f;
    rise->rise = 0.55f;
    rise->lift = 0.95f;  // from over the healed hero's health bar, where nothing hides it
  });
}

const eng::Prefab* CrushImpactPrefab() {
  return Template("Prefabs/Skill/CrushImpact", [](eng::GameObject& root) {
    EffectBase(root, "CrushImpact", 0.5f);
    // One order below the star, so the flash stays in front of the dust.
    Picture(root.transform(), "Dust", DustRingSprite(), {1.8f, 0.8f}, "Effect", 34, {0, 0.05f, 0});
    Picture(root.transform(), "Star", ImpactStarSprite(), {1.3f, 1.3f}, "Effect", 35, {0.05f, 0.45f, 0});
    // Placed on the root, so that the dust and the star are driven by one component and keep in
    // step.
    auto* grow = root.AddComponent<GrowAndFade>();
    grow->life = 0.5f;
    grow->startScale = 0.45f;
    grow->endScale = 1.5f;
    grow->holdThenFade = true;
  });
}

const eng::Prefab* StunStarsPrefab() {
  return Template("Prefabs/Skill/StunStars", [](eng::GameObject& root) {
    // Renewed every frame of Velsha's hold, so it lives only a few frames; its turn follows
    // the clock, so the copies read as one ring of stars circling the enemy's head.
    EffectBase(root, "StunStars", 0.1f);
    eng::GameObject* ring =
        Picture(root.transform(), "Stars", StunStarsSprite(), {0.62f, 0.62f}, "Effect", 30, {0, 1.05f, 0});
    auto* spin = ring->AddComponent<SkillSpin>();
    // The three stars look alike after a third of a turn, so the ring repeats every 0.6 seconds.
    // One copy lives for just 20 degrees of the turn.
    spin->degreesPerSecond = 200;
    spin->byClock = true;
  });
}

const eng::Prefab* SkillHitPrefab() {
  return Template("Prefabs/Skill/SkillHit", [](eng::GameObject& root) {
    EffectBase(root, "SkillHit", 0.35f);
    Picture(root.transform(), "Spark", SkillHitSprite(), {0.7f, 0.7f}, "Effect", 36, {0, 0.45f, 0});
    auto* grow = root.AddComponent<GrowAndFade>();
    grow->life = 0.35f;
    grow->startScale = 0.6f;
    grow->endScale = 1.3f;
    grow->holdThenFade = true;
  });
}

const eng::Prefab* BladeSparkPrefab() {
  return Template("Prefabs/Skill/BladeSpark", [](eng::GameObject& root) {
    EffectBase(root, "BladeSpark", 0.3f);
    Picture(root.transform(), "Cut", BladeSparkSprite(), {0.5f, 0.5f}, "Effect", 36, {0, 0.45f, 0});
    auto* grow = root.AddComponent<GrowAndFade>();
    grow->life = 0.3f;
    grow->startScale = 0.7f;
    grow->endScale = 1.2f;
    grow->holdThenFade = true;
  });
}

const eng::Prefab* RudmarChargePrefab() {
  return Template("Prefabs/WeaponAttackRange/WeaponAttackRange_Skill_Rudmar", [](eng::GameObject& root) {
    root.name = "WeaponAttackRange_Skill_Rudmar";
    root.layer = eng::LayerMask::NameToLayer("HeroWeapon");
    auto* box = root.AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.9f, 0.5f});
    // The box is raised as the rays are, so the charge meets the bodies that the aiming finds.
    box->SetOffset(kChest);
    box->isTrigger = true;
    auto* weapon = root.AddComponent<game::WeaponAttackRange>();
    weapon->weaponType = game::WeaponType::weapon_Skill_Rudmar;
    // A charge: every enemy it runs through is struck once.
    weapon->weaponAttackDetection = game::WeaponAttackRange::WeaponAttackDetection::Multiple;
    // The weapon points into the shared tables instead of holding a copy, so the tables must stay
    // in place for as long as such weapons exist.
    weapon->weaponData = &game::GameTables::Get().weaponData;
    weapon->moveSpeed = 5;
    root.AddComponent<game::SkillWeaponCharge>();
    // Shifted back so that the force leads and the trail follows: the picture spans -1.05 to 0.45
    // and the box -0.45 to 0.45, so both end at the same front edge. Resizing one means shifting
    // the other.
    Picture(root.transform(), "Look", ChargeSprite(), {1.5f, 0.72f}, "Effect", 30, {-0.3f, kChest.y, 0});
  });
}

const eng::Prefab* RoamingBoltPrefab() {
  return Template("Prefabs/Skill/RoamingBolt", [](eng::GameObject& root) {
    root.name = "RoamingBolt";
    root.tag = "TTT";
    // On the hero-weapon layer, whose only contacts are with enemies.
    root.layer = eng::LayerMask::NameToLayer("HeroWeapon");
    auto* box = root.AddComponent<eng::BoxCollider2D>();
    // The box has no offset and sits on the object's origin, unlike the charge's, so the height
    // has to come from where the bolt is placed.
    box->SetSize({0.3f, 0.3f});
    box->isTrigger = true;
    root.AddComponent<game::RandomMovementAtEdge>();
    // The head is painted at 160 of 200 pixels, which is 1.2 along a picture 1.5 wide. The picture
    // starts at -1.2, so the shift of -0.45 puts the head right on the origin, over the box, and
    // the tail trails behind it.
    Picture(root.transform(), "Look", BoltSprite(), {1.5f, 0.6f}, "Effect", 32, {-0.45f, 0, 0});
  });
}

namespace {

// ---- the skills on their heroes ----

// Every skill looks for the enemies' bodies, with its rays at chest height.
game::HeroSkillEvent* Aimed(game::HeroSkillEvent* skill) {
  // Each public builder below ends here, so a mask or an aim offset set earlier by one of the
  // functions that follow would be overwritten.
  skill->targetLayer = EnemyLayerMask();
  skill->aimOffset = kChest;
  return skill;
}

game::HeroSkillEvent_Tovrin_Orlune_技能* SunProducer(eng::GameObject& root) {
  // This hero carries two skill components. The sun goes to this one; the other is returned, and
  // so it alone gets its mask and aim from Aimed.
  root.AddComponent<game::HeroSkillEvent_Tovrin_Orlune_属性>()->sun = ProducedSunPrefab();
  auto* skill = root.AddComponent<game::HeroSkillEvent_Tovrin_Orlune_技能>();
  eng::GameObject* aura = Picture(root.transform(), "skillObject_Tovrin_Orlune_治疗", AuraSprite(), {3, 3},
                                  kGroundLayer, kGroundOrder, {0, 0.2f, 0});
  // The pulse is on the aura itself, with a scale that varies by just 3 percent, so the light
  // seems to breathe without its edge visibly moving.
  auto* pulse = aura->AddComponent<SkillPulse>();
  pulse->period = 1.6f;
  pulse->minScale = 0.97f;
  pulse->maxScale = 1.03f;
  pulse->minAlpha = 0.75f;
  pulse->fadeIn = 0.3f;
  aura->SetActive(false);
  skill->skillObject_Tovrin_Orlune_治疗 = aura;
  return skill;
}

game::HeroSkillEvent_Quillon* Quillon(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Quillon>();
  // The same prefab as the sun producer's, so both heroes release the same kind of sun. No look is
  // added to the hero here.
  skill->sun = ProducedSunPrefab();
  return skill;
}

game::HeroSkillEvent_Stavik_Brakka* Wall(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Stavik_Brakka>();
  eng::GameObject* shield = eng::GameObject::Create("skillObject_Stavik_Brakka", &root.transform());
  shield->transform().SetLocalPosition({0.36f, 0.36f, 0});
  // The skill gets the group and not the picture, so it can place the whole shield in the drawing
  // order. The picture's own order of 0 then counts within the group.
  skill->_sortingGroup = shield->AddComponent<eng::SortingGroup>();
  // 0.5 by 1.22 keeps the proportions of the 112 by 272 pixels painted; other proportions would
  // squash the rounded ends.
  Picture(shield->transform(), "Shield", ShieldSprite(), {0.5f, 1.22f}, "Effect", 0);
  auto* pulse = shield->AddComponent<SkillPulse>();
  pulse->period = 1.2f;
  pulse->minAlpha = 0.7f;
  pulse->fadeIn = 0.25f;
  shield->SetActive(false);
  skill->skillObject_Stavik_Brakka = shield;
  return skill;
}

game::HeroSkillEvent_Pellory* Healer(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Pellory>();
  eng::GameObject* glow = Picture(root.transform(), "skillObject_Pellory", HealDiscSprite(), {3, 3}, kGroundLayer,
                                  kGroundOrder, {0, 0.2f, 0});
  auto* pulse = glow->AddComponent<SkillPulse>();
  pulse->period = 1;  // one breath a heal
  pulse->minScale = 0.94f;
  pulse->maxScale = 1.02f;
  pulse->minAlpha = 0.7f;
  pulse->fadeIn = 0.3f;
  glow->SetActive(false);
  skill->skillObject_Pellory = glow;
  // AddSkillPools fills a pool from this same function; a different prefab here would need a pool
  // entry of its own.
  skill->skillHit = HealMarkPrefab();
  return skill;
}

game::HeroSkillEvent_Ruvvet_Pyrelle* Exploder(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Ruvvet_Pyrelle>();
  // One parent holds both stages, so switching it on or off covers the warning and the fireball
  // together.
  eng::GameObject* blast = eng::GameObject::Create("vfxsKILL", &root.transform());
  eng::GameObject* warning = eng::GameObject::Create("Warning", &blast->transform());
  // The box takes its size from the constant of the skill queries and not from a number here, so
  // the picture follows if the nine cells change. Its low order keeps it under the other effects
  // made here.
  Picture(warning->transform(), "Box", WarningSprite(), game::SkillQueries::kNineCellBox, "Effect", 5,
          {0, kChest.y, 0});
  // One order above the fireball, so the spark isn't hidden where the two overlap.
  Picture(warning->transform(), "Spark", FuseSparkSprite(), {0.32f, 0.32f}, "Effect", 41, {0, 0.5f, 0});
  eng::GameObject* fireball = eng::GameObject::Create("Fireball", &blast->transform());
  fireball->transform().SetLocalPosition({0, kChest.y, 0});
  Picture(fireball->transform(), "Fire", FireballSprite(), {2.6f, 2.6f}, "Effect", 40);
  // It is handed times and scales but no pointers to Warning and Fireball, so check
  // SkillBlastSequence before renaming, reordering or adding children of the blast.
  auto* sequence = blast->AddComponent<SkillBlastSequence>();
  // Taken from the skill's own constant, as is the time after which the blast ends, so a changed
  // fuse moves all of them together.
  sequence->fuse = game::HeroSkillEvent_Ruvvet_Pyrelle::kFuseSeconds;
  sequence->burstStartScale = 0.45f;
  sequence->burstEndScale = 1.05f;
  // Shown by the skill and never hidden by it: it goes once its fireball has burnt out.
  blast->AddComponent<game::Controller_VFX>()->coolDowns = game::HeroSkillEvent_Ruvvet_Pyrelle::kFuseSeconds + 0.5f;
  blast->SetActive(false);
  skill->vfxsKILL = blast;
  return skill;
}

game::HeroSkillEvent_Fentrel_Umbrin* Crusher(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Fentrel_Umbrin>();
  skill->vfx = CrushImpactPrefab();
  return skill;
}

game::HeroSkillEvent_Velsha* Velsha(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Velsha>();
  // Centred at chest height, the same offset the skill aims with, and as large as the nine-cell
  // box.
  eng::GameObject* area = Picture(root.transform(), "skillRange", VelshaAreaSprite(), game::SkillQueries::kNineCellBox,
                                  kGroundLayer, kGroundOrder + 1, {0, kChest.y, 0});
  auto* pulse = area->AddComponent<SkillPulse>();
  pulse->period = 0.8f;
  pulse->minAlpha = 0.65f;
  pulse->fadeIn = 0.15f;
  area->SetActive(false);
  skill->skillRange = area;
  // Two different looks despite the similar field names: the stars shown through the hold, and the
  // spark of a hit.
  skill->skill = StunStarsPrefab();
  skill->skillHit = SkillHitPrefab();
  return skill;
}

game::HeroSkillEvent_Ambrel_Gulvane* Lobber(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Ambrel_Gulvane>();
  // The skill moves the zone to where its target stands; the picture is centred as the box is.
  eng::GameObject* zone = eng::GameObject::Create("skillRange_Ambrel_Gulvane", &root.transform());
  eng::GameObject* target = Picture(zone->transform(), "Target", LobberZoneSprite(), game::SkillQueries::kNineCellBox,
                                    kGroundLayer, kGroundOrder + 1, {0, kChest.y, 0});
  // The pulse sits on the picture and not on the zone, so it breathes about the picture's own
  // centre and leaves the zone's transform to the skill.
  auto* pulse = target->AddComponent<SkillPulse>();
  pulse->period = 0.5f;
  pulse->minScale = 0.96f;
  pulse->maxScale = 1.02f;
  pulse->minAlpha = 0.6f;
  pulse->fadeIn = 0.1f;
  zone->SetActive(false);
  skill->skillRange_Ambrel_Gulvane = zone;
  return skill;
}

game::HeroSkillEvent_Eskavel* Eskavel(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Eskavel>();
  eng::GameObject* object = eng::GameObject::Create("skillObject_Eskavel", &root.transform());
  object->transform().SetLocalPosition({0.7f, kChest.y, 0});
  object->AddComponent<eng::SortingGroup>();
  // The blades are a child of their own so that they can spin alone: the object above them, which
  // carries the harm, keeps its box upright.
  eng::GameObject* blades = Picture(object->transform(), "Blades", BladesSprite(), {1.3f, 1.3f}, "Effect", 0);
  blades->AddComponent<SkillSpin>()->degreesPerSecond = -540;  // turning into the enemies' faces
  // The object does the harm: whoever stands in the blades is cut once a second.
  auto* harm = object->AddComponent<game::SkillAreaDamage>();
  // Wider than high, and flatter than the round blades of 1.3, so the tops and bottoms of the
  // blades reach past the area that cuts.
  harm->size = {1.2f, 0.8f};
  // Aimed sets the mask of the skill component and of nothing else, so this one needs its own.
  harm->targetLayer = EnemyLayerMask();
  // Ties the cuts to this hero's skill; both components live in the same template, the object
  // being a child of the skill's own.
  harm->source = skill;
  harm->hitEffect = BladeSparkPrefab();
  object->SetActive(false);
  skill->skillObject_Eskavel = object;
  return skill;
}

game::HeroSkillEvent_Rudmar* Rudmar(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Rudmar>();
  // The charge is not a child of the hero: the skill holds the prefab, and AddSkillPools makes the
  // pool for it.
  skill->skillObject_Rudmar = RudmarChargePrefab();
  return skill;
}

game::HeroSkillEvent_Drossel_Ismere* Shooter(eng::GameObject& root) {
  auto* skill = root.AddComponent<game::HeroSkillEvent_Drossel_Ismere>();
  // The field is spelled this way in the skill class. It takes the same prefab that AddSkillPools
  // pools.
  skill->Bullte = RoamingBoltPrefab();
  return skill;
}

// The stars need by far the most: a copy lives 0.1 seconds and is renewed each frame, so at 60
// frames a second about 6 are out for each held enemy, and 40 cover six enemies. A longer life
// there calls for a larger pool.
constexpr int kHealMarks = 12, kImpacts = 4, kStunStars = 40, kHits = 8, kSparks = 8, kCharges = 3, kBolts = 3;

}  // namespace

// This and the builders below add components to the root they are given, and most add children
// too. Call one once for each hero template; a second call would leave a second skill on it. The
// pointer returned belongs to the root's component.
game::HeroSkillEvent* SunProducerSkill(eng::GameObject& root) { return Aimed(SunProducer(root)); }
game::HeroSkillEvent* QuillonSkill(eng::GameObject& root) { return Aimed(Quillon(root)); }
game::HeroSkillEvent* WallSkill(eng::GameObject& root) { return Aimed(Wall(root)); }
game::HeroSkillEvent* HealerSkill(eng::GameObject& root) { return Aimed(Healer(root)); }
game::HeroSkillEvent* ExploderSkill(eng::GameObject& root) { return Aimed(Exploder(root)); }
game::HeroSkillEvent* CrusherSkill(eng::GameObject& root) { return Aimed(Crusher(root)); }
game::HeroSkillEvent* VelshaSkill(eng::GameObject& root) { return Aimed(Velsha(root)); }
game::HeroSkillEvent* LobberSkill(eng::GameObject& root) { return Aimed(Lobber(root)); }
game::HeroSkillEvent* EskavelSkill(eng::GameObject& root) { return Aimed(Eskavel(root)); }
game::HeroSkillEvent* RudmarSkill(eng::GameObject& root) { return Aimed(Rudmar(root)); }
game::HeroSkillEvent* ShooterSkill(eng::GameObject& root) { return Aimed(Shooter(root)); }

// Appends to the manager's lists without looking for entries already there, so a second call on
// the same manager would add each pool twice. A new released look needs a line here as well as its
// field in the skill.
void AddSkillPools(game::ObjectPoolManager& pools) {
  pools.vfx.push_back(game::ObjectPool(HealMarkPrefab(), kHealMarks));
  pools.vfx.push_back(game::ObjectPool(CrushImpactPrefab(), kImpacts));
  pools.vfx.push_back(game::ObjectPool(StunStarsPrefab(), kStunStars));
  pools.vfx.push_back(game::ObjectPool(SkillHitPrefab(), kHits));
  pools.vfx.push_back(game::ObjectPool(BladeSparkPrefab(), kSparks));
  // The charge and the bolt carry colliders on the hero-weapon layer, so they go into the weapon
  // list and not among the effects, which are pictures alone.
  pools.heroWeaponAttackRange.push_back(game::ObjectPool(RudmarChargePrefab(), kCharges));
  pools.heroWeaponAttackRange.push_back(game::ObjectPool(RoamingBoltPrefab(), kBolts));
}

}  // namespace content
