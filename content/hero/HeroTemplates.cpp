// The heroes' templates and looks: one template per hero kind on a shared build (body
// collider, controller, data, skeleton bridge, targeting, attacks, weapon cards, skill cycle,
// health bar, level-up panel), the weapon templates and the shell's burst, the death effect and the card
// pictures, which are the hero's own skeleton painted on a card.
#include "content/hero/HeroTemplates.h"

#include <cmath>
#include <memory>

#include "content/Registry.h"
#include "content/foundation/Effects.h"
#include "content/foundation/Foundation.h"
#include "content/foundation/HealthBar.h"
#include "content/hero/HeldWeapons.h"
#include "content/ui/CardTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameTables.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroAttackEvent.h"
#include "game/hero/HeroAttackRaycastDetection.h"
#include "game/hero/HeroKind.h"
#include "game/hero/HeroLevelUp.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/hero/HeroSwitchWeapon.h"
#include "game/hero/HeroWeaponLook.h"
#include "game/hero/WeaponAttackRange.h"
#include "game/skill/HeroSkillEvent.h"
#include "game/ui/Controller_VFX.h"
#include "game/ui/DelayCancleObjectActivate.h"

namespace content {

namespace {

// Gives a layer's index by name, claiming the first unnamed one from 8 to 31 when the name is new.
// Later calls find the name and return the same index. The number depends on which names were
// claimed first, so ask by name and do not write the index into code.
int NamedLayer(const char* name) {
  int layer = eng::LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  for (int i = 8; i < 32; ++i)
    if (eng::LayerMask::LayerToName(i).empty()) {
      eng::LayerMask::SetLayerName(i, name);
      return i;
    }
  // With all the slots named, the object falls back to layer 0, so it shares that layer with
  // whatever else is on it.
  eng::Log::Error(std::string("Heroes: no free physics layer for ") + name);
  return 0;
}

eng::Color Hex(const char* hex) { return eng::Color::FromHex(hex); }

// Blends one flat-coloured triangle list into an ARGB image, four samples a pixel.
void FillTriangles(eng::Sprite& img, const std::vector<eng::Vector2>& tri, eng::Color color) {
  // The middles of the pixel's four quarters. Coverage therefore comes in steps of a quarter,
  // which softens the slanting edges.
  static const eng::Vector2 kSamples[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  // Three points make a triangle; one or two left over at the end of the list are ignored.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    eng::Vector2 a = tri[i], b = tri[i + 1], c = tri[i + 2];
    // Twice the signed area. Its sign gives the winding, which the inside test needs, and a value
    // near zero means the points lie on a line and cover nothing.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) continue;
    // The box round the triangle, cut to the image. Corners from x 10.3 to 12.6 give columns 10 to
    // 13. A triangle wholly outside ends with its start past its end, so the loops do not run and
    // no pixel outside the image is touched.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(img.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        int inside = 0;
        for (eng::Vector2 s : kSamples) {
          eng::Vector2 p{x + s.x, y + s.y};
          // Each of the three values tells on which side of one edge the sample lies, going a to
          // b, b to c and c to a.
          float w0 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
          float w1 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
          float w2 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
          // Either winding is accepted, because a mirroring transform such as the portrait's
          // flipped y turns the corners round. A sample exactly on an edge counts as inside, so
          // neighbouring triangles leave no gap along a shared edge.
          bool in = area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
          inside += in;
        }
        if (!inside) continue;
        // Coverage scales the opacity: colour alpha 0.8 with three of the four samples inside
        // gives 0.6.
        float alpha = color.a * inside / 4.f;
        uint32_t& px = img.pixels[static_cast<size_t>(y) * img.width + x];
        eng::Color dst = eng::Shapes::Unpack(px);
        // Ordinary "over" blending on colours that are not multiplied by their alpha. Painting 0.5
        // over 0.5 gives 0.75.
        float outA = alpha + dst.a * (1 - alpha);
        // Weights each colour by its share of the opacity and divides by the total, so a
        // half-clear edge over an empty pixel keeps its full colour instead of darkening. The test
        // avoids dividing by zero when both are fully clear.
        auto mix = [&](float s, float d) { return outA > 0 ? (s * alpha + d * dst.a * (1 - alpha)) / outA : 0.f; };
        px = eng::Shapes::Pack({mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
      }
  }
}

// The card picture: the hero's skeleton in its setup pose on a rounded gradient card.
std::shared_ptr<eng::Sprite> PaintPortrait(const HeroLook& look) {
  const int w = 128, h = 160;
  auto img = eng::Shapes::Gradient("Card_" + look.key, w, h, 18, Hex(look.portraitTop), Hex(look.portraitBottom));
  // A hero without a skeleton in the library still gets a card, with the gradient alone.
  if (auto data = eng::SkeletonLibrary::Get("hero/" + look.key)) {
    eng::Skeleton skeleton(data);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    // Skeleton space (feet at the origin, about 1.1 tall) to pixels, y down.
    const float unit = h / 1.35f;
    // One skeleton unit is 160 / 1.35, about 118.5 pixels. The feet land at y 144 and the top of a
    // 1.1 tall hero near y 14, so the figure fits the card. The negative unit turns y over, since
    // pixels count downwards.
    eng::Affine2 toPixels{unit, 0, 0, -unit, w * 0.46f, h * 0.9f};
    std::vector<eng::SkeletonShape> shapes;
    skeleton.CollectShapes(toPixels, eng::Color::White(), 0, shapes);
    // Hands the shapes over to be painted with the picture; the triangles need not be filled yet
    // when this returns.
    FillShapes(*img, std::move(shapes));
  }
  img->version++;
  return img;
}

// The part shared by all the weapon templates: layer, hit box, and the weapon component with its
// kind and detection mode. It returns the component so that a template can add its speed or extra
// looks. The weapon data is a pointer into the shared tables, not a copy.
game::WeaponAttackRange* WeaponBase(eng::GameObject& root, game::WeaponType type,
                                    game::WeaponAttackRange::WeaponAttackDetection mode, eng::Vector2 box) {
  root.layer = NamedLayer("HeroWeapon");
  auto* collider = root.AddComponent<eng::BoxCollider2D>();
  collider->SetSize(box);
  // A trigger reports overlaps without pushing the bodies it meets.
  collider->isTrigger = true;
  auto* w = root.AddComponent<game::WeaponAttackRange>();
  w->weaponType = type;
  w->weaponAttackDetection = mode;
  w->weaponData = &game::GameTables::Get().weaponData;
  return w;
}

// Adds a picture as a child, so it can be moved, scaled or switched off without changing the
// collider on the root. The order settles what covers what within the "Effect" layer: the flame at
// 19 lies behind a shell at the default 20.
eng::GameObject* Look(eng::GameObject& root, const std::string& name, const eng::Sprite* sprite, eng::Vector2 size,
                      int order = 20) {
  eng::GameObject* g = eng::GameObject::Create(name, &root.transform());
  auto* r = g->AddComponent<eng::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingLayerName = "Effect";
  r->sortingOrder = order;
  return g;
}

// A crescent sweep, for the melee hit volumes.
std::shared_ptr<eng::Sprite> Crescent(const std::string& name, eng::Color color) {
  // The shape is a large ellipse with a smaller one, shifted to the left, cut out of it. At
  // mid-height the outer one reaches x 96 and the inner one x 78, so the blade there is 18 pixels
  // thick and narrows towards the tips.
  return eng::Shapes::Paint(name, 96, 128, [color](float x, float y) {
    float dx = (x - 20) / 76.f, dy = (y - 64) / 60.f;
    float outer = dx * dx + dy * dy;
    float ix = (x - 8) / 70.f, iy = (y - 64) / 52.f;
    float inner = ix * ix + iy * iy;
    // The alpha falls to zero at the outer rim and is full once the outer value is 5/6 or less;
    // the inner rim has no such fade. The x test drops the left half of the ellipse.
    float a = outer <= 1 && inner >= 1 && x > 20 ? std::min(1.f, (1 - outer) * 6) : 0;
    return eng::Color{color.r, color.g, color.b, color.a * a};
  });
}

// Makes the sprites first and the templates after them, because the builders capture the sprite
// pointers by value. A builder runs after this function has returned, so it must not capture
// locals by reference.
void RegisterWeaponTemplates() {
  using Mode = game::WeaponAttackRange::WeaponAttackDetection;
  using WT = game::WeaponType;
  const eng::Sprite* fist = eng::Resources::LoadOrAddSprite("Sprites/Weapon/Fist", [] {
    return eng::Shapes::Glow("Fist", 64, {1, 0.95f, 0.8f, 0.9f});
  });
  const eng::Sprite* slash = eng::Resources::LoadOrAddSprite("Sprites/Weapon/Slash", [] {
    return Crescent("Slash", {0.9f, 0.97f, 1, 0.95f});
  });
  const eng::Sprite* heavy = eng::Resources::LoadOrAddSprite("Sprites/Weapon/HeavySlash", [] {
    return Crescent("HeavySlash", {1, 0.8f, 0.45f, 0.95f});
  });
  const eng::Sprite* blade = eng::Resources::LoadOrAddSprite("Sprites/Weapon/Thrust", [] {
    return eng::Shapes::Paint("Thrust", 128, 24, [](float x, float y) {
      // The blade tapers from 11 pixels either side of the middle line at x 0 to 1 pixel at x 128,
      // so its point is on the right.
      float half = 10 * (1 - x / 128.f) + 1;
      float a = std::fabs(y - 12) <= half ? 1.f : 0.f;
      return eng::Color{0.86f, 0.9f, 0.95f, a};
    });
  });
  const eng::Sprite* ball = eng::Resources::LoadOrAddSprite("Sprites/Weapon/MusketBall", [] {
    return eng::Shapes::Ellipse("MusketBall", 32, 32, {0.35f, 0.35f, 0.38f, 1}, 4, {0.1f, 0.1f, 0.1f, 1});
  });
  const eng::Sprite* shell = eng::Resources::LoadOrAddSprite("Sprites/Weapon/Shell", [] {
    return eng::Shapes::Ellipse("Shell", 48, 64, {0.15f, 0.15f, 0.17f, 1}, 5, {0.5f, 0.5f, 0.55f, 1});
  });
  const eng::Sprite* flame = eng::Resources::LoadOrAddSprite("Sprites/Weapon/ShellFlame", [] {
    return eng::Shapes::Glow("ShellFlame", 96, {1, 0.45f, 0.1f, 0.9f});
  });
  const eng::Sprite* drop = eng::Resources::LoadOrAddSprite("Sprites/Weapon/VolkanDrop", [] {
    return eng::Shapes::Ellipse("VolkanDrop", 56, 28, {0.35f, 0.7f, 1, 1}, 4, {0.9f, 0.97f, 1, 1});
  });
  // A ragged ring of fire round a white-hot core.
  const eng::Sprite* burst = eng::Resources::LoadOrAddSprite("Sprites/Weapon/ShellBurst", [] {
    return eng::Shapes::Paint("ShellBurst", 160, 112, [](float x, float y) {
      float dx = (x - 80) / 80.f, dy = (y - 56) / 56.f;
      float r = std::sqrt(dx * dx + dy * dy);
      // Nine waves round the circle move the rim between 0.7 and 1.0 of the radius, which makes
      // nine tongues of flame.
      float ragged = 0.85f + 0.15f * std::sin(std::atan2(dy, dx) * 9);
      if (r > ragged) return eng::Color{0, 0, 0, 0};
      // Fades the rim over the last eighth of the radius, measured from the ragged edge and not
      // from the full circle.
      float edge = std::clamp((ragged - r) * 8, 0.f, 1.f);
      // Is 1 at the centre and 0 from 0.45 of the radius outwards. The colour thus runs from
      // nearly white, {1, 1, 0.95}, to orange, {1, 0.55, 0.15}.
      float core = std::clamp(1 - r / 0.45f, 0.f, 1.f);
      return eng::Color{1, 0.55f + 0.45f * core, 0.15f + 0.8f * core * core, edge * (0.75f + 0.25f * core)};
    });
  });
  // The homing bolt points down its own -y axis, which the flight turns along its path.
  const eng::Sprite* bolt = eng::Resources::LoadOrAddSprite("Sprites/Weapon/HomingBolt", [] {
    return eng::Shapes::Paint("HomingBolt", 32, 80, [](float x, float y) {
      float t = y / 80.f;  // 0 at the top (tail), 1 at the bottom (head)
      // Grows with the square of t from 2 pixels at the tail to 14 at the head, just within the 16
      // on either side of the middle.
      float half = 2 + 12 * t * t;
      // The tail starts at a quarter of the opacity and the bolt is solid from t 0.75 on.
      float a = std::fabs(x - 16) <= half ? std::min(1.f, 0.25f + t) : 0.f;
      return eng::Color{0.8f + 0.2f * t, 0.5f + 0.4f * t, 1, a};
    });
  });

  // Registers under the path that AddHeroPools looks up, so a word must be spelled the same here
  // and in kWeaponWords for its template to get a pool.
  auto add = [](std::string_view word, std::function<void(eng::GameObject&)> build) {
    eng::Resources::AddPrefab(game::HeroAttackEvent::TemplatePath(word), std::move(build));
  };
  add("拳头", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_拳头";
    WeaponBase(root, WT::weapon_Melee_拳, Mode::Single, {0.6f, 0.6f});
    Look(root, "Look", fist, {0.55f, 0.55f});
  });
  // The box is 1.4 wide and so reaches 0.7 beyond its centre; with the release point 0.5 ahead
  // that makes 1.2. Changing the width or the release distance changes the reach.
  add("太刀", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_太刀";
    // Released 0.5 in front of the hero, it reaches the weapon table's 1.2.
    WeaponBase(root, WT::weapon_Melee_太刀, Mode::Multiple, {1.4f, 0.8f});
    Look(root, "Look", slash, {1.05f, 0.95f});
  });
  add("长剑", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_长剑";
    auto* w = WeaponBase(root, WT::weapon_Melee_长剑, Mode::Single, {0.55f, 0.3f});
    w->maxDistance_长剑 = 2;
    w->moveSpeed = 6;
    Look(root, "Look", blade, {0.7f, 0.14f});
  });
  add("阔刀", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_阔刀";
    WeaponBase(root, WT::weapon_Melee_阔刀, Mode::Multiple, {1.5f, 0.9f});
    Look(root, "Look", heavy, {1.2f, 1.2f});
  });
  add("火铳", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_火铳";
    auto* w = WeaponBase(root, WT::weapon_LongRange_火铳, Mode::Single, {0.22f, 0.18f});
    w->moveSpeed = 8;
    Look(root, "Look", ball, {0.16f, 0.16f});
  });
  add("Garrow", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_Garrow";
    auto* w = WeaponBase(root, WT::weapon_LongRange_Garrow, Mode::Single, {0.6f, 0.6f});
    w->moveSpeed = 1.2f;
    // Order 19 puts the flame behind the shell, which keeps the default 20.
    eng::GameObject* extra = Look(root, "AAAA", flame, {0.75f, 0.75f}, 19);
    w->AAAA = extra;
    eng::GameObject* look = Look(root, "Shell", shell, {0.3f, 0.4f});
    w->_childTransform_Garrow = &look->transform();
    // Looked up while the shell is being built. The burst's template is added further down, so no
    // shell may be built before this registration has finished.
    w->explosion_火炮炸开 = eng::Resources::LoadPrefab(game::HeroAttackEvent::TemplatePath("火炮炸开"));
  });
  // A levelled lobber's shell bursts where it lands: every enemy the flash covers is hit
  // once, within the row's height so that the rows above and below are spared.
  add("火炮炸开", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_火炮炸开";
    WeaponBase(root, WT::weapon_火炮炸开, Mode::Multiple, {1.8f, 0.9f});
    // Raises the box to sit on the landing point: 0.9 high and centred at 0.4, it covers from 0.05
    // below to 0.85 above. The picture is raised by the same 0.4 and must move with it.
    root.GetComponent<eng::BoxCollider2D>()->SetOffset({0, 0.4f});
    eng::GameObject* fire = Look(root, "Burst", burst, {1.9f, 1.3f}, 21);
    fire->transform().SetLocalPosition({0, 0.4f, 0});
    auto* grow = fire->AddComponent<GrowAndFade>();
    grow->life = 0.2f;  // the volume's own life
    grow->startScale = 0.55f;
    grow->endScale = 1.1f;
    grow->holdThenFade = true;
  });
  add("Volkan", [=](eng::GameObject& root) {
    root.name = "WeaponAttackRange_Volkan";
    auto* w = WeaponBase(root, WT::weapon_LongRange_Volkan, Mode::Single, {0.26f, 0.2f});
    w->moveSpeed = 4;
    // The template carries both looks, the drop and the homing bolt, and hands each to the weapon
    // component. Nothing is hidden here, so which one shows is not settled by the template.
    w->_shuijl = Look(root, "shuijl", drop, {0.3f, 0.15f});
    eng::GameObject* homing = Look(root, "Morwick子弹", bolt, {0.16f, 0.4f});
    w->_childTransform_Morwick子弹 = &homing->transform();
  });
}

// 0.64 long at the full value of 5.
const HealthBarLook kHealthBar{
    "Sprites/Hero/", {0.08f, 0.06f, 0.05f, 0.8f}, {0.36f, 0.85f, 0.35f, 1}, {0.085f, 0.68f}, {0.05f, 0.128f}};

// Builds the panel over the hero's head: a world-space canvas with a background and three buttons,
// then the component that runs it. The sprites are kept by path, so every hero's panel shares
// them.
void BuildPanel(eng::GameObject& root, const HeroLook& look) {
  eng::GameObject* canvasObject = eng::GameObject::Create("Canvas", &root.transform());
  canvasObject->transform().SetLocalPosition({0, 1.22f, 0});
  // One canvas unit is a hundredth of a world unit, so the 216 by 104 panel is 2.16 wide and 1.04
  // high in the scene.
  canvasObject->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::WorldSpace;
  canvas->sortingLayerName = "UI";
  canvas->sortingOrder = 0;
  auto* rect = canvasObject->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta({216, 104});
  const eng::Sprite* panel = eng::Resources::LoadOrAddSprite("Sprites/Hero/PanelBack", [] {
    return eng::Shapes::RoundedRect("PanelBack", 96, 96, 26, eng::Color::White(), 4, {1, 0.85f, 0.5f, 0.9f});
  });
  eng::Image* back = eng::UIFactory::CreateImage(
      &canvasObject->transform(), "Background", {{0.5f, 0.5f}, {0, 0}, {216, 104}}, {0.12f, 0.1f, 0.09f, 0.88f}, panel);
  back->type = eng::Image::Type::Sliced;
  // Equal to the corner radius of the 96 pixel sprite, so the round corners keep their shape while
  // the middle is stretched to the panel's size. Change the two together.
  back->SetSliceBorder(26);
  back->raycastTarget = true;  // presses on the panel's gaps do not fall through to the field
  const eng::Sprite* tick = eng::Resources::LoadOrAddSprite("Sprites/Hero/Tick", [] {
    return eng::Shapes::Paint("Tick", 64, 64, [](float x, float y) {
      // Distance from a point to a line segment. Clamping t keeps the nearest point between the
      // two ends, which gives the strokes round caps.
      auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
        float vx = bx - ax, vy = by - ay,
              t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
        float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
        return std::sqrt(dx * dx + dy * dy);
      };
      // The nearer of the two strokes decides. They share the point 26, 48, so the tick has no gap
      // at its corner.
      float d = std::min(seg(x, y, 12, 34, 26, 48), seg(x, y, 26, 48, 52, 16));
      // Solid up to 5 pixels from the stroke's middle, then fading out by 6.
      return eng::Color{0.3f, 0.95f, 0.4f, std::clamp(6 - d, 0.f, 1.f)};
    });
  });
  const eng::Sprite* sun = eng::Resources::LoadOrAddSprite("Sprites/Hero/CostSun", [] {
    return eng::Shapes::Glow("CostSun", 32, {1, 0.85f, 0.2f, 1});
  });
  struct Spec {
    const char* name;
    const char* label;
    float x;
    eng::Color fill;
    const char* mark;
  };
  // Buttons 62 wide at steps of 68 leave gaps of 6, and the outer edges at 99 stay inside the
  // panel's half width of 108. A null mark stands for a button with neither a cost nor a tick.
  const Spec specs[] = {{"Button_获取技能", "技能", -68, {0.3f, 0.42f, 0.75f, 1}, "C技能"},
                        {"Button_升级属性", "属性", 0, {0.75f, 0.55f, 0.2f, 1}, "C属性"},
                        {"Button_移除", "移除", 68, {0.7f, 0.22f, 0.2f, 1}, nullptr}};
  for (const Spec& s : specs) {
    eng::Button* b = eng::UIFactory::CreateButton(&canvasObject->transform(), s.name,
                                                  {{0.5f, 0.5f}, {s.x, 0}, {62, 84}}, "", ButtonStyle(s.fill, 18));
    eng::Transform& bt = b->transform();
    eng::UIFactory::CreateText(&bt, "Label", {{0.5f, 1}, {0, -4}, {62, 26}}, s.label, 20)->bold = true;
    // The remove button ends here, with its label only.
    if (!s.mark) continue;
    eng::UIFactory::CreateImage(&bt, "Sun", {{0.5f, 0}, {-16, 6}, {18, 18}}, eng::Color::White(), sun);
    eng::Text* cost =
        eng::UIFactory::CreateText(&bt, "Cost", {{0.5f, 0}, {8, 4}, {40, 24}}, "0", 20, {1, 0.95f, 0.75f, 1});
    cost->bold = true;
    eng::Image* mark =
        eng::UIFactory::CreateImage(&bt, s.mark, {{0.5f, 0.5f}, {0, 2}, {56, 56}}, eng::Color::White(), tick);
    // The tick starts hidden, so a new hero's panel shows neither upgrade as taken.
    mark->gameObject().SetActive(false);
  }
  // The hero's own skill picture on the skill button, shown once the panel has opened.
  eng::Transform* skillButton = canvasObject->transform().Find("Button_获取技能");
  // The picture is the card portrait, and its object is named by the hero's key.
  // RegisterHeroTemplate adds that sprite before it registers the template, so it can be found
  // here.
  eng::Image* picture =
      eng::UIFactory::CreateImage(skillButton, look.key, {{0.5f, 0.5f}, {0, 1}, {26, 30}}, {1, 1, 1, 0.95f},
                                  eng::Resources::LoadSprite("Sprites/Card/" + look.key));
  picture->gameObject().SetActive(false);
  auto* levelUp = canvasObject->AddComponent<game::HeroLevelUp>();
  // Takes the canvas's position as it stands, so it has to come after the panel has been placed at
  // 1.22 above the hero.
  levelUp->abovePosition = canvasObject->transform().localPosition;
  levelUp->clearTop = kCardBarBottom + 4;  // a top-row hero's panel opens below it, clear of the bar
}

// Puts a whole hero together on an empty root: game components first, then the skeleton with its
// weapon look, and last the health bar and the panel. The card and weapon data are pointers into
// the shared tables, so a change to a table reaches every hero.
void BuildHero(eng::GameObject& root, const HeroLook& look) {
  root.name = look.key;
  root.tag = "Hero";
  root.layer = HeroLayer();
  const game::GameTables& tables = game::GameTables::Get();
  auto* hero = root.AddComponent<game::Controller_Hero>();
  hero->cardData = &tables.cardData;
  hero->SetHeroName(look.key);
  hero->attack_Range = look.attack_Range;
  hero->herodiep = HeroDeathEffect();
  auto* data = root.AddComponent<game::DataController>();
  // The controller and the data component each keep the card table and the hero's key, so both
  // must be given the same ones.
  data->cardData = &tables.cardData;
  data->HeroName = look.key;
  auto* anim = root.AddComponent<game::HeroSpineAnimation>();
  anim->animationSpeed_Spine = look.speed;
  root.AddComponent<game::HeroAttackEvent>();
  auto* detection = root.AddComponent<game::HeroAttackRaycastDetection>();
  detection->targetLayer = EnemyLayerMask();
  detection->rayDistance = look.rayDistance;
  detection->rayOffset = {0, 0.35f};  // chest height, inside the bodies of the row's enemies
  root.AddComponent<game::HeroSwitchWeapon>()->weaponData = &tables.weaponData;
  game::HeroSkillEvent* skill = nullptr;
  // A hero kind may bring its own skill component, which its factory adds to the root.
  if (const game::HeroSkillFactory& factory = game::HeroKinds::Of(look.key).skillFactory) skill = factory(root);
  // Covers both a kind without a factory and a factory that returns null, so the skill is set
  // before its target layer is written below.
  if (!skill) skill = root.AddComponent<game::HeroSkillEvent>();
  skill->targetLayer = EnemyLayerMask();
  auto* body = root.AddComponent<eng::BoxCollider2D>();
  body->SetSize({0.56f, 0.86f});
  // The box runs from 0.23 below the root to 0.63 above it. The detection ray's height of 0.35
  // lies within that span.
  body->SetOffset({0, 0.2f});

  eng::GameObject* skeletonObject = eng::GameObject::Create("New SkeletonAnimation", &root.transform());
  // The skeleton's origin is at its feet, so this lowers them to about the bottom edge of the body
  // box.
  skeletonObject->transform().SetLocalPosition({0, -0.24f, 0});
  auto* sk = skeletonObject->AddComponent<eng::SkeletonAnimation>();
  sk->skeletonName = "hero/" + look.key;
  sk->initialAnimation = "待机";
  sk->loop = true;
  // Only a starting value; the hero command sets the cell's own layer once it has stood the hero
  // on a cell.
  sk->sortingLayerName = "Plant_0";
  // The hero's own look, with the weapons a weapon card can put in its hand.
  if (auto data = eng::SkeletonLibrary::Get(sk->skeletonName)) sk->SetSkeletonData(WithHeldWeapons(data));
  auto* weaponLook = root.AddComponent<game::HeroWeaponLook>();
  weaponLook->skeletonAnimation = sk;
  // Over the hero's head a moment when it refuses a weapon card.
  eng::GameObject* refused = Look(root, "WeaponRefused", RefusedMarkSprite(), {0.46f, 0.46f}, 30);
  refused->transform().SetLocalPosition({0, 0.5f, 0});
  refused->AddComponent<game::DelayCancleObjectActivate>()->coolDowns = 0.9f;
  // Hidden until a weapon card is refused. The look component below keeps the pointer, so it can
  // reach the mark while it is inactive.
  refused->SetActive(false);
  weaponLook->refusedMark = refused;

  // The bar is 0.64 long when full, and starting it at half of that to the left centres it over
  // the hero.
  BuildHealthBar(root, kHealthBar, {-0.32f, 0.78f, 0}, hero);
  BuildPanel(root, look);
}

}  // namespace

// Takes the shapes by value and moves them into the paint step, because that step can run after
// the caller's list is gone. They are painted in list order, so later shapes cover earlier ones.
void FillShapes(eng::Sprite& img, std::vector<eng::SkeletonShape> shapes) {
  // With the picture under them, when it is painted.
  img.PaintAfter([shapes = std::move(shapes)](eng::Sprite& s) {
    for (const auto& shape : shapes) FillTriangles(s, shape.triangles, shape.color);
  });
}

int HeroLayer() { return NamedLayer("Hero"); }
// A bit mask for queries, not a layer index: if "Enemy" got layer 9, this returns 512. Do not
// assign it to an object's layer.
int EnemyLayerMask() { return 1 << NamedLayer("Enemy"); }

// The template is made on the first call and kept in a static, so the hero templates, the pool and
// the registrar all get the same prefab whichever of them asks first.
const eng::Prefab* HeroDeathEffect() {
  static const eng::Prefab* prefab = [] {
    const eng::Sprite* puff = eng::Resources::LoadOrAddSprite("Sprites/Hero/DeathPuff", [] {
      return eng::Shapes::Glow("DeathPuff", 128, {0.92f, 0.92f, 1, 1});
    });
    return eng::Resources::AddPrefab("Prefabs/VFX/HeroDeath", [puff](eng::GameObject& root) {
      root.name = "HeroDeath";
      auto* r = root.AddComponent<eng::SpriteRenderer>();
      // This is the captured sprite. Further down the same name is used again for the component
      // that animates it.
      r->sprite = puff;
      r->size = {1.1f, 1.1f};
      r->sortingLayerName = "Effect";
      r->sortingOrder = 10;
      auto* vfx = root.AddComponent<game::Controller_VFX>();
      // Matches the puff's life below, so change the two together.
      vfx->coolDowns = 0.8f;
      // A puff that swells while it fades.
      auto* puff = root.AddComponent<GrowAndFade>();
      puff->life = 0.8f;
      puff->startScale = 0.6f;
      puff->endScale = 1.5f;
      puff->startAlpha = 0.85f;
    });
  }();
  return prefab;
}

// Registers a hero kind under its key: the card picture first, then the template, whose panel
// loads that picture.
const eng::Prefab* RegisterHeroTemplate(const HeroLook& look) {
  eng::Resources::AddSprite("Sprites/Card/" + look.key, PaintPortrait(look));
  // The look is copied into the builder, since the caller's own may be gone by the time a hero is
  // built.
  return eng::Resources::AddPrefab("Prefabs/Hero/" + look.key,
                                   [look](eng::GameObject& root) { BuildHero(root, look); });
}

namespace {
Registrar heroes("heroes", [] {
  // The results of these two calls are not needed; they claim the "Hero" and "Enemy" layer names
  // before anything is built. "HeroWeapon" is claimed when the first weapon is built.
  HeroLayer();
  EnemyLayerMask();
  RegisterWeaponTemplates();
  HeroDeathEffect();
});
}  // namespace

}  // namespace content
