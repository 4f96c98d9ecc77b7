// The gallery: one screen that shows what the presentation layer can do. Sprites on the
// battle's sorting layers (back rows under front rows), sorting groups, the demo skeleton
// cycling its animations, and the interface widgets: a radial cooldown, fill bars, a
// slider, exclusive toggles, buttons (one plays a synthesised chime) and text in Chinese
// and Latin letters. Reach it with --scene Gallery.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/ui/UIFactory.h"

namespace content {
namespace {

using eng::Color;
using eng::Vector2;

Color Hex(const char* hex) { return Color::FromHex(hex); }

// Sprites are made once and kept for the whole run, as renderers do not own them.
struct Looks {
  // The flag and emblem are painted in white so that each banner can give them its own colour
  // through the renderer, while one sprite serves both banners.
  std::shared_ptr<eng::Sprite> sky, cellLight, cellDark, hero, enemy, shadow, pedestal, pole, flag, emblem, glow,
      cardArt;
};

// Works pixel by pixel from d, the signed distance to the outline: negative inside, 0 on the edge,
// positive outside. Body, highlight and eyes are mixed into one colour in that order, each over
// the last, and the edge sets the alpha at the end.
std::shared_ptr<eng::Sprite> Face(const char* name, Color body, Color rim, bool round) {
  const int n = 120;
  return eng::Shapes::Paint(name, n, n, [=](float x, float y) {
    Vector2 p{x - n / 2.f, y - n / 2.f};
    float d = round ? std::sqrt(p.x * p.x + p.y * p.y) - 54 : eng::Shapes::RoundedBoxDistance(p, {50, 54}, 22);
    // From d = 0.5 outwards the alpha formula below gives 0 anyway, so these pixels skip the rest
    // of the work.
    if (d > 0.5f) return Color::Clear();
    // The rim takes up the outermost 10 pixels: d = -10 is pure body, d = -5 half and half, d = 0
    // pure rim.
    Color c = Color::Lerp(body, rim, std::clamp((d + 10) / 10, 0.f, 1.f));
    // A soft highlight at the top-left and two eyes.
    float hl = std::sqrt((p.x + 18) * (p.x + 18) + (p.y + 22) * (p.y + 22));
    // Strongest at its centre with 35 % white, gone 21 pixels away, as 0.35 * 60 = 21.
    c = Color::Lerp(c, Color::White(), std::clamp(0.35f - hl / 60, 0.f, 0.35f));
    for (float ex : {-17.f, 17.f}) {
      float e = std::sqrt((p.x - ex) * (p.x - ex) + (p.y + 4) * (p.y + 4));
      // Solid white up to 10 pixels from the eye's centre, then one pixel of blending into the
      // face so the edge is not jagged.
      if (e < 11) c = Color::Lerp(Color::White(), c, std::clamp(e - 10, 0.f, 1.f));
      float pupil = std::sqrt((p.x - ex - 3) * (p.x - ex - 3) + (p.y + 3) * (p.y + 3));
      // Must follow the white of the same eye, which would otherwise cover it. The pupil's centre
      // is about 3.2 pixels off the eye's and its edge 5.5 farther out, so it stays within the 10
      // pixels of solid white.
      if (pupil < 5.5f) c = Color::Lerp(Hex("#1b1b2a"), c, std::clamp(pupil - 4.5f, 0.f, 1.f));
    }
    // Set last because the blends above mix alpha along with colour. It falls across one pixel at
    // the outline: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5 gives 0.
    c.a = std::clamp(0.5f - d, 0.f, 1.f);
    return c;
  });
}

// The first call paints everything in the static's initialiser; later calls return the same
// object. BuildWorld and BuildInterface hand out raw pointers from it, which stay valid because
// the static holds the sprites until the program exits.
const Looks& GetLooks() {
  static Looks l = [] {
    Looks k;
    k.sky = eng::Shapes::Gradient("gallery/sky", 480, 270, 0, Hex("#161a33"), Hex("#3d3159"), 27);
    k.cellLight = eng::Shapes::RoundedRect("gallery/cellA", 100, 120, 10, Hex("#6dbb55"));
    k.cellDark = eng::Shapes::RoundedRect("gallery/cellB", 100, 120, 10, Hex("#5aa647"));
    k.hero = Face("gallery/hero", Hex("#ffcf4d"), Hex("#e0822b"), true);
    k.enemy = Face("gallery/enemy", Hex("#9b7fd6"), Hex("#5b3f9a"), false);
    k.shadow = eng::Shapes::Ellipse("gallery/shadow", 120, 40, {0, 0, 0, 0.35f});
    k.pedestal = eng::Shapes::Gradient("gallery/pedestal", 300, 60, 18, Hex("#6c7894"), Hex("#3e4660"));
    k.pole = eng::Shapes::RoundedRect("gallery/pole", 16, 210, 6, Hex("#c9b48a"));
    k.flag = eng::Shapes::RoundedRect("gallery/flag", 150, 100, 12, Color::White());
    k.emblem = eng::Shapes::Ellipse("gallery/emblem", 64, 64, Color::White(), 6, Hex("#2a2440"));
    k.glow = eng::Shapes::Glow("gallery/glow", 256, {1, 0.85f, 0.5f, 0.5f});
    k.cardArt = eng::Shapes::Paint("gallery/card", 160, 200, [](float x, float y) {
      Vector2 p{x - 80, y - 100};
      // Half extents of 78 by 98 on a 160 by 200 picture leave a clear margin of 2 pixels on each
      // side.
      float box = eng::Shapes::RoundedBoxDistance(p, {78, 98}, 16);
      Color c = Color::Lerp(Hex("#fff3c4"), Hex("#f0b44a"), y / 200);
      // A sun disc with rays.
      float r = std::sqrt(p.x * p.x + (p.y + 10) * (p.y + 10));
      float a = std::atan2(p.y + 10, p.x);
      // Ten rays, their tips 54 pixels out and the gaps between them 34. The factor must be a
      // whole number, or the rays would not meet where atan2 jumps from pi to -pi.
      float ray = 44 + 10 * std::cos(a * 10);
      if (r < ray) c = Color::Lerp(Hex("#ff9f1c"), c, std::clamp(r - ray + 1, 0.f, 1.f));
      // Painted over the rays. It reaches the rays' own orange at r = 32, just inside the shortest
      // ray radius of 34, so no seam shows between disc and rays.
      if (r < 32) c = Color::Lerp(Hex("#ffd84a"), Hex("#ff9f1c"), std::clamp((r - 20) / 12, 0.f, 1.f));
      c.a = std::clamp(0.5f - box, 0.f, 1.f);
      return c;
    });
    return k;
  }();
  return l;
}

// The position is local to the parent, or to the scene when there is none. The renderer keeps the
// bare sprite pointer, so the sprite must outlive it; the ones in Looks do. The renderer is
// returned so that callers can set size, colour or flip.
eng::SpriteRenderer* AddSprite(const std::string& name, const eng::Sprite* sprite, Vector2 at, float z,
                               const std::string& layer, int order, eng::Transform* parent = nullptr) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->transform().SetLocalPosition({at.x, at.y, z});
  auto* sr = g->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

// Cycles the skeleton's animations, drives the cooldown and the bars, and keeps the labels.
class GalleryDirector final : public eng::Component {
 public:
  // BuildWorld and BuildInterface fill in these references. Each is fetched with Get() and checked
  // before use, so a null one is skipped and the rest of the gallery keeps moving.
  eng::Ref<eng::SkeletonAnimation> skeleton;
  eng::Ref<eng::Text> animationLabel;
  eng::Ref<eng::Image> cooldown;
  eng::Ref<eng::Text> cooldownLabel;
  eng::Ref<eng::Image> healthBar;
  eng::Ref<eng::Image> energyBar;
  // Entry i belongs to bases_[i], so the order must not change once Update has run.
  std::vector<eng::Ref<eng::Transform>> bobbers;
  // Update divides by this, so it must stay above zero.
  float cooldownSeconds = 4;
  float animationSeconds = 2.4f;

  // Shows the first animation at once instead of after animationSeconds. It relies on the skeleton
  // reference, which BuildWorld sets after this component has been added.
  void Start() override { NextAnimation(); }

  void Update() override {
    float dt = eng::Time::deltaTime;
    shown_ += dt;
    if (shown_ >= animationSeconds) NextAnimation();

    cooling_ += dt;
    // The cycle runs past the cooldown by 0.8 seconds, so the ready state can be seen before the
    // cover closes again: 4 seconds of cooling, then 0.8 of rest.
    if (cooling_ > cooldownSeconds + 0.8f) cooling_ = 0;
    // Clamped because cooling_ runs on during the rest: at 4.3 seconds the plain difference would
    // be -0.3. At 1 second, 3 are left and the cover is filled to 0.75.
    float left = std::max(0.f, cooldownSeconds - cooling_);
    if (auto* img = cooldown.Get()) img->SetFillAmount(left / cooldownSeconds);
    if (auto* t = cooldownLabel.Get()) {
      char buf[32];
      // The ready text has no placeholder, and snprintf ignores arguments its format does not use,
      // so one call serves both cases.
      std::snprintf(buf, sizeof buf, left > 0 ? "%.1fs" : "就绪", static_cast<double>(left));
      t->text = buf;
    }
    float phase = eng::Time::time;
    // Swings between 0.15 and 0.95, so the bar never looks quite empty or full; one swing takes
    // about 7 seconds.
    if (auto* hb = healthBar.Get()) hb->SetFillAmount(0.55f + 0.4f * std::sin(phase * 0.9f));
    // Rises from 0 to 1 in 5 seconds, then drops back to 0.
    if (auto* eb = energyBar.Get()) eb->SetFillAmount(std::fmod(phase * 0.2f, 1.f));
    for (size_t i = 0; i < bobbers.size(); ++i)
      if (auto* t = bobbers[i].Get()) {
        // The resting place is recorded the first time a figure is seen, before it is moved. Later
        // frames reuse it; starting from the current position instead would add one offset to the
        // next and let the figure drift.
        Vector2 base = bases_.size() > i ? bases_[i] : Vector2(t->localPosition);
        if (bases_.size() <= i) bases_.push_back(base);
        // The index shifts each figure's wave by one radian, so neighbours do not bob in step.
        // Only y changes, by at most 0.06 either way.
        t->SetLocalPosition(
            {base.x, base.y + 0.06f * std::sin(phase * 2.2f + static_cast<float>(i)), t->localPosition.z});
      }
  }

 private:
  void NextAnimation() {
    // Reset before the early returns, so a missing skeleton or missing data is tried again after
    // animationSeconds and not on each frame.
    shown_ = 0;
    auto* sk = skeleton.Get();
    if (!sk) return;
    // Looked up by name at every change, so the count and the names below come from the data the
    // library gives now.
    auto data = eng::SkeletonLibrary::Get(sk->skeletonName);
    if (!data || data->animations.empty()) return;
    // Wraps round at the end: with three animations the index goes -1, 0, 1, 2, 0. The remainder
    // also keeps it in range should the list have become shorter.
    index_ = (index_ + 1) % static_cast<int>(data->animations.size());
    sk->loop = true;
    sk->SetAnimationName(data->animations[index_].name);
    if (auto* t = animationLabel.Get())
      t->text = "动画 Animation: " + data->animations[index_].name + "  (" + std::to_string(index_ + 1) + "/" +
                std::to_string(data->animations.size()) + ")";
  }

  float shown_ = 0;
  float cooling_ = 0;
  // Starts one before the first entry because NextAnimation steps forward before it shows
  // anything.
  int index_ = -1;
  // Resting positions of the bobbers, filled by Update in the order of that list.
  std::vector<Vector2> bases_;
};

// The chime the sound button plays, as a recipe like every other sound of the game.
const char* kChimeRecipe = R"({
  "normalize": 0.6,
  "echo": {"delay": 0.09, "feedback": 0.3, "mix": 0.3},
  "layers": [
    {"wave": "sine", "freq": 880, "length": 0.08, "volume": 0.8, "env": {"attack": 0.002, "release": 0.25},
     "repeat": 3, "every": 0.07, "pitchStep": 4, "volumeStep": 0.85},
    {"wave": "triangle", "freq": 1760, "length": 0.04, "volume": 0.25, "env": {"attack": 0.001, "release": 0.15}}
  ]
})";

// Places the scene's sprites and gives the director its skeleton and bobbers. Statement order
// matters in one place: the flash looks up an enemy by name, so it must come after the loop that
// creates it.
void BuildWorld(GalleryDirector& director) {
  const Looks& looks = GetLooks();
  // The battle's layers exist already when the game's content is installed; the gallery
  // makes sure of the ones it uses, in the battle's order.
  eng::SortingLayer::Merge(
      {"Background", "Plant_2", "Zombie_2", "Plant_1", "Zombie_1", "Plant_0", "Zombie_0", "Effect", "UI"});

  // Within the Background layer the order decides: sky at -100, glow at -50, cells from 0 up.
  eng::SpriteRenderer* sky = AddSprite("Sky", looks.sky.get(), {0, 0}, 5, "Background", -100);
  sky->size = {17.8f, 10};
  AddSprite("Glow", looks.glow.get(), {0.9f, -1.2f}, 4, "Background", -50)->size = {6, 6};

  // Three rows of cells, back (row 2, top) to front (row 0, bottom).
  const float rowY[3] = {-3.7f, -2.45f, -1.2f};
  for (int row = 2; row >= 0; --row) {
    for (int col = 0; col < 7; ++col) {
      // Odd sums are dark and even ones light, which makes a chequerboard: row 2 starts light, row
      // 1 dark.
      const eng::Sprite* s = (row + col) % 2 ? looks.cellDark.get() : looks.cellLight.get();
      // Gives each cell an order of its own as long as there are at most ten columns: row 2,
      // column 3 gets 23.
      AddSprite("Cell_" + std::to_string(row) + "_" + std::to_string(col), s, {-8.0f + col * 1.02f, rowY[row]}, 1,
                "Background", row * 10 + col);
    }
  }
  // Heroes and enemies are larger than a row, so each row's figures overlap the row behind:
  // back rows' layers come first in the list and draw underneath.
  const int heroCol[3] = {1, 2, 0};
  // Both tables are indexed by row. Row 1 has its hero in column 2, at x = -8 + 2 * 1.02 = -5.96,
  // and its enemy in column 5, at x = -2.9.
  const int enemyCol[3] = {4, 5, 6};
  for (int row = 0; row < 3; ++row) {
    std::string r = std::to_string(row);
    eng::SpriteRenderer* shadowH = AddSprite("HeroShadow_" + r, looks.shadow.get(),
                                             {-8.0f + heroCol[row] * 1.02f, rowY[row] - 0.45f}, 0, "Plant_" + r, 0);
    (void)shadowH;
    // Order 1 puts the figure over its shadow, which has order 0 in the same layer.
    eng::SpriteRenderer* hero =
        AddSprite("Hero_" + r, looks.hero.get(), {-8.0f + heroCol[row] * 1.02f, rowY[row]}, 0, "Plant_" + r, 1);
    hero->size = {1.35f, 1.35f};
    AddSprite("EnemyShadow_" + r, looks.shadow.get(), {-8.0f + enemyCol[row] * 1.02f, rowY[row] - 0.5f}, 0,
              "Zombie_" + r, 0);
    eng::SpriteRenderer* enemy = AddSprite("Enemy_" + r, looks.enemy.get(),
                                           {-8.0f + enemyCol[row] * 1.02f, rowY[row] + 0.05f}, 0, "Zombie_" + r, 1);
    enemy->size = {1.4f, 1.45f};
    enemy->flipX = row % 2 == 1;
    // Only the figures are registered. The shadows are objects of their own, not children, so they
    // stay on the ground while the figures bob.
    director.bobbers.emplace_back(&hero->transform());
    director.bobbers.emplace_back(&enemy->transform());
  }
  // A hit flash: the fill material paints the silhouette.
  eng::SpriteRenderer* flashed = eng::GameObject::Find("Enemy_1")->GetComponent<eng::SpriteRenderer>();
  // A new material for this renderer alone; the other enemies share its sprite but not the flash.
  flashed->material = std::make_shared<eng::Material>(eng::Material::kFillShader);
  flashed->material->SetColor(eng::Material::kFillColor, Color::White());
  flashed->material->SetFloat(eng::Material::kFillPhase, 0.55f);

  // Two banners, each a sorting group. The left one's parts have high orders (100..102),
  // the right one's low ones (0..2), yet the right group (order 1) draws over the left
  // (order 0) as a whole.
  struct Banner {
    const char* name;
    float x;
    // groupOrder ranks the whole banner against the other one; baseOrder is the order of the pole,
    // with flag and emblem one and two above it.
    int groupOrder, baseOrder;
    Color flag;
  };
  for (Banner b :
       {Banner{"BannerLeft", -6.3f, 0, 100, Hex("#e4572e")}, Banner{"BannerRight", -5.55f, 1, 0, Hex("#29b6f6")}}) {
    eng::GameObject* root = eng::GameObject::Create(b.name);
    root->transform().SetLocalPosition({b.x, 1.45f, 0});
    auto* group = root->AddComponent<eng::SortingGroup>();
    group->sortingLayerName = "Effect";
    group->sortingOrder = b.groupOrder;
    // The parts must be children of the root that carries the SortingGroup; that is what makes
    // them sort as one unit. Their positions are relative to that root.
    AddSprite("Pole", looks.pole.get(), {-0.7f, 0}, 0, "Effect", b.baseOrder, &root->transform());
    eng::SpriteRenderer* flag =
        AddSprite("Flag", looks.flag.get(), {0.05f, 0.55f}, 0, "Effect", b.baseOrder + 1, &root->transform());
    flag->color = b.flag;
    eng::SpriteRenderer* emblem =
        AddSprite("Emblem", looks.emblem.get(), {0.05f, 0.55f}, 0, "Effect", b.baseOrder + 2, &root->transform());
    emblem->color = Hex("#ffe08a");
  }

  // The demo skeleton on a pedestal, cycling its animations.
  AddSprite("Pedestal", looks.pedestal.get(), {1.0f, -3.55f}, 0.5f, "Plant_0", -1)->size = {3.4f, 0.62f};
  eng::GameObject* actor = eng::GameObject::Create("DemoSkeleton");
  actor->transform().SetLocalPosition({1.0f, -3.3f, 0});
  actor->transform().SetLocalScale({2.6f, 2.6f, 1});
  auto* sk = actor->AddComponent<eng::SkeletonAnimation>();
  // NextAnimation looks up the animation list under this same name.
  sk->skeletonName = "demo";
  sk->loop = true;
  sk->sortingLayerName = "Plant_0";
  sk->sortingOrder = 5;
  director.skeleton = sk;
}

// Builds all widgets under one canvas and hands the director those that change by themselves: the
// animation label, the cooldown cover with its text, and the two bars. Slider and sound button
// look after themselves through listeners.
void BuildInterface(GalleryDirector& director) {
  const Looks& looks = GetLooks();
  eng::UIStyle style;
  eng::Canvas* canvas = eng::UIFactory::CreateCanvas("Canvas_Gallery", eng::RenderMode::ScreenSpaceCamera, 10);
  canvas->sortingLayerName = "UI";
  eng::Transform& root = canvas->transform();

  // Title.
  eng::Text* title = eng::UIFactory::CreateText(&root, "Title", "Embervale 画廊 · Gallery", 64, Hex("#ffe08a"),
                                                eng::TextAnchor::UpperLeft);
  title->bold = true;
  title->shadowColor = {0, 0, 0, 0.55f};
  // The arguments are anchor, offset and size. {0, 1} is the upper left corner and {1, 1} the
  // upper right, with y pointing up, so offsets down from the top are negative.
  title->rectTransform()->Place({0, 1}, {48, -32}, {1200, 90});
  eng::Text* sub = eng::UIFactory::CreateText(
      &root, "Subtitle", "排序层 · 排序组 · 骨骼动画 · 界面控件 — sorting layers, groups, skeletons and widgets", 28,
      Hex("#c9cfe6"), eng::TextAnchor::UpperLeft);
  sub->rectTransform()->Place({0, 1}, {52, -118}, {1200, 44});

  // Captions over the world.
  auto caption = [&](const char* name, const std::string& text, Vector2 at, Vector2 size) {
    eng::Text* t = eng::UIFactory::CreateText(&root, name, text, 24, Hex("#f1f3ff"), eng::TextAnchor::UpperLeft);
    t->shadowColor = {0, 0, 0, 0.7f};
    t->rectTransform()->Place({0, 1}, at, size);
    return t;
  };
  caption("CaptionRows", "后排先画，前排在上 · back rows draw first, front rows on top", {60, -528}, {820, 40});
  caption("CaptionGroups", "排序组：右旗整体在上 · SortingGroup: the right banner draws over the left as one unit",
          {60, -176}, {760, 80})
      ->wrap = true;
  eng::Text* animLabel = caption("AnimationLabel", "动画 Animation", {820, -1000 + 40}, {520, 40});
  director.animationLabel = animLabel;

  // The widgets panel on the right.
  eng::Image* panel = eng::UIFactory::CreatePanel(&root, "WidgetPanel", {0.07f, 0.08f, 0.13f, 0.88f}, 24);
  panel->rectTransform()->Place({1, 1}, {-40, -40}, {560, 1000});
  // The widgets below are children of the panel, so their offsets count from its corners and they
  // move along with it.
  eng::Transform& p = panel->transform();
  eng::Text* header =
      eng::UIFactory::CreateText(&p, "PanelHeader", "控件 Widgets", 40, Hex("#ffe08a"), eng::TextAnchor::UpperLeft);
  header->bold = true;
  header->rectTransform()->Place({0, 1}, {36, -28}, {480, 56});

  // A card with a radial cooldown cover, like the card bar's.
  eng::Image* card = eng::UIFactory::CreateImage(&p, "Card", Color::White(), looks.cardArt.get());
  card->rectTransform()->Place({0, 1}, {36, -104}, {144, 180});
  eng::Image* cover = eng::UIFactory::CreateImage(&card->transform(), "CoolDown", {0.05f, 0.05f, 0.12f, 0.72f},
                                                  eng::UIFactory::RoundedSprite(16));
  cover->rectTransform()->Stretch();
  // Filled mode is what lets the director's SetFillAmount uncover the card as the time runs down.
  cover->type = eng::Image::Type::Filled;
  cover->fillMethod = eng::Image::FillMethod::Radial360;
  cover->fillOrigin = eng::Image::Origin::Top;
  // Leaves pointer hits to the card underneath.
  cover->raycastTarget = false;
  director.cooldown = cover;
  eng::Text* cdText = eng::UIFactory::CreateText(&card->transform(), "CoolDownText", "", 34, Color::White());
  cdText->bold = true;
  cdText->shadowColor = {0, 0, 0, 0.8f};
  cdText->rectTransform()->Stretch();
  director.cooldownLabel = cdText;

  // Fill bars beside the card.
  auto bar = [&](const char* name, const char* label, float y, Color color, eng::Image::Origin origin) {
    eng::Text* t = eng::UIFactory::CreateText(&p, (std::string(name) + "Label").c_str(), label, 24, Hex("#c9cfe6"),
                                              eng::TextAnchor::MiddleLeft);
    t->rectTransform()->Place({0, 1}, {204, y}, {320, 32});
    eng::Image* back = eng::UIFactory::CreatePanel(&p, (std::string(name) + "Back").c_str(), style.track, 10);
    // The label is 32 high, so starting 38 below its top leaves a gap of 6 between label and
    // track.
    back->rectTransform()->Place({0, 1}, {204, y - 38}, {316, 26});
    eng::Image* fill = eng::UIFactory::CreatePanel(&back->transform(), name, color, 10);
    // An inset of 3 on each side leaves a fill of 310 by 20 inside the 316 by 26 track, which
    // shows as a border.
    fill->rectTransform()->Stretch(3, 3, 3, 3);
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = origin;
    fill->raycastTarget = false;
    return fill;
  };
  director.healthBar = bar("HealthBar", "生命 Health", -112, Hex("#4cd964"), eng::Image::Origin::Left);
  director.energyBar = bar("EnergyBar", "召唤能量 Summon energy", -200, Hex("#5ac8fa"), eng::Image::Origin::Left);

  // Slider with its percent label.
  eng::Text* volLabel =
      eng::UIFactory::CreateText(&p, "VolumeLabel", "音量 Volume", 28, style.text, eng::TextAnchor::MiddleLeft);
  volLabel->rectTransform()->Place({0, 1}, {36, -316}, {300, 40});
  // This text must match the slider's starting value of 0.75, as the listener that rewrites it is
  // added only after the slider has been made.
  eng::Text* volValue =
      eng::UIFactory::CreateText(&p, "VolumeValue", "75", 28, Hex("#ffe08a"), eng::TextAnchor::MiddleRight);
  volValue->bold = true;
  volValue->rectTransform()->Place({1, 1}, {-36, -316}, {120, 40});
  eng::Slider* slider = eng::UIFactory::CreateSlider(&p, "VolumeSlider", 0, 1, 0.75f, style);
  slider->rectTransform()->Place({0, 1}, {36, -364}, {488, 44});
  // The listener holds a Ref rather than the bare pointer, so it can check that the label is still
  // there when the slider moves.
  eng::Ref<eng::Text> volRef(volValue);
  slider->onValueChanged.AddListener([volRef](float v) {
    if (eng::Text* t = volRef.Get()) t->text = std::to_string(eng::Mathf::RoundToInt(v * 100));
  });

  // Exclusive toggles, as the music panel uses them.
  eng::Text* musicLabel =
      eng::UIFactory::CreateText(&p, "MusicLabel", "音乐 Music", 28, style.text, eng::TextAnchor::MiddleLeft);
  musicLabel->rectTransform()->Place({0, 1}, {36, -440}, {400, 40});
  eng::GameObject* groupObject = eng::GameObject::Create("MusicGroup", &p);
  auto* group = groupObject->AddComponent<eng::ToggleGroup>();
  const char* tracks[3] = {"Hollowmere", "Cindergate", "Starfallow"};
  for (int i = 0; i < 3; ++i) {
    // The group argument makes the toggles exclusive; they are children of the panel, not of the
    // group object. Only the first starts switched on.
    eng::Toggle* t =
        eng::UIFactory::CreateToggle(&p, std::string("Toggle_") + tracks[i], tracks[i], i == 0, group, style);
    t->rectTransform()->Place({0, 1}, {36, -490.f - i * 64.f}, {480, 56});
  }
  // No group is passed, so this one switches independently of the tracks.
  eng::Toggle* subtitles =
      eng::UIFactory::CreateToggle(&p, "Toggle_Subtitles", "显示字幕 Subtitles", true, nullptr, style);
  subtitles->rectTransform()->Place({0, 1}, {36, -690}, {480, 56});

  // Buttons: one plays a chime, one is not interactable.
  eng::Button* play = eng::UIFactory::CreateButton(&p, "Button_PlaySound", "播放音效 Play", style);
  play->rectTransform()->Place({0, 1}, {36, -776}, {250, 76});
  // A copy, so the grey colours stay with this button.
  eng::UIStyle grey = style;
  grey.button = Hex("#59607a");
  grey.buttonText = Hex("#d5d8e6");
  eng::Button* off = eng::UIFactory::CreateButton(&p, "Button_Disabled", "不可用 Off", grey);
  off->rectTransform()->Place({0, 1}, {306, -776}, {218, 76});
  // The grey style is only paint; this is what stops the button from reacting.
  off->interactable = false;
  eng::Text* count = eng::UIFactory::CreateText(&p, "PlayCount", "按下按钮播放合成音效 · press to play a chime", 22,
                                                Hex("#9aa3c4"), eng::TextAnchor::UpperLeft);
  count->rectTransform()->Place({0, 1}, {36, -870}, {488, 40});

  auto* source = play->gameObject().AddComponent<eng::AudioSource>();
  eng::AudioClipPtr chime = eng::Synth::Build("gallery/chime", kChimeRecipe);
  eng::Ref<eng::AudioSource> srcRef(source);
  eng::Ref<eng::Text> countRef(count);
  // The count has to outlive this function, so it lives on the heap. Sharing it also keeps one
  // count if the listener is copied, and lets the lambda, whose captures are const, change it.
  auto presses = std::make_shared<int>(0);
  play->onClick.AddListener([srcRef, countRef, chime, presses] {
    if (eng::AudioSource* s = srcRef.Get()) s->PlayOneShot(chime);
    ++*presses;
    if (eng::Text* t = countRef.Get())
      t->text = "已播放 " + std::to_string(*presses) + " 次 · played " + std::to_string(*presses) + "×";
  });

  // Text samples in both scripts.
  eng::Text* sample =
      eng::UIFactory::CreateText(&p, "TextSample", "第2波攻势 — wave 2\n成功为Embervale争取了更多时间！", 26,
                                 Hex("#f1f3ff"), eng::TextAnchor::UpperLeft);
  sample->rectTransform()->Place({0, 1}, {36, -914}, {488, 80});

  eng::Text* hint = eng::UIFactory::CreateText(
      &root, "Hint", "F1 碰撞框 colliders · F2 网格 grid · F3 帧时 timings · F11 全屏 fullscreen", 20, Hex("#8f97b8"),
      eng::TextAnchor::LowerLeft);
  hint->rectTransform()->Place({0, 0}, {48, 24}, {1200, 32});
}

ScenePart gallery("Gallery", "gallery", [] {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = Hex("#161a33");
  // The director comes before the builders because both write references into it.
  auto* director = eng::GameObject::Create("GalleryDirector")->AddComponent<GalleryDirector>();
  BuildWorld(*director);
  BuildInterface(*director);
});

}  // namespace
}  // namespace content
