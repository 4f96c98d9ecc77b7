#include "content/hero/HeldWeapons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "content/hero/HeroTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Shapes.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "game/hero/HeroSwitchWeapon.h"
#include "game/hero/HeroWeaponLook.h"

namespace content {
namespace {

constexpr const char* kWeaponsSkeleton = "props/HeroWeapons";
constexpr const char* kSlot = "weapon";

// The held weapons by attachment name, from the props skeleton's weapon slot.
const std::map<std::string, eng::Attachment, std::less<>>* HeldWeapons() {
  auto data = eng::SkeletonLibrary::Get(kWeaponsSkeleton);
  const eng::SlotData* slot = data ? data->FindSlot(kSlot) : nullptr;
  const eng::Skin* skin = data ? data->DefaultSkin() : nullptr;
  if (!slot || !skin) return nullptr;
  // Kept alive with the data the library hands out for as long as the program runs.
  static std::shared_ptr<const eng::SkeletonData> keep;
  keep = data;
  return &skin->slots[static_cast<size_t>(slot->index)];
}

}  // namespace

std::shared_ptr<const eng::SkeletonData> WithHeldWeapons(const std::shared_ptr<const eng::SkeletonData>& hero) {
  if (!hero) return hero;
  const eng::SlotData* slot = hero->FindSlot(kSlot);
  if (!slot || hero->skins.empty()) return hero;
  // One copy per loaded data; a reload gives new data and so a new copy.
  static std::map<const eng::SkeletonData*,
                  std::pair<std::weak_ptr<const eng::SkeletonData>, std::shared_ptr<const eng::SkeletonData>>>
      made;
  auto& entry = made[hero.get()];
  if (entry.second && entry.first.lock() == hero) return entry.second;
  const auto* weapons = HeldWeapons();
  if (!weapons) {
    eng::Log::Error(std::string("Heroes: no held weapons (skeleton ") + kWeaponsSkeleton + ", slot weapon)");
    return hero;
  }
  auto copy = std::make_shared<eng::SkeletonData>(*hero);
  auto& attachments = copy->skins.front().slots[static_cast<size_t>(slot->index)];
  for (const auto& [name, attachment] : *weapons) attachments.emplace(name, attachment);
  entry = {hero, copy};
  return copy;
}

std::shared_ptr<eng::Sprite> PaintWeaponPreview(const std::string& cardKey) {
  std::optional<game::WeaponType> weapon = game::HeroSwitchWeapon::WeaponOfCard(cardKey);
  auto data = eng::SkeletonLibrary::Get(kWeaponsSkeleton);
  if (!weapon || !data) return nullptr;
  eng::Skeleton skeleton(data);
  if (!skeleton.SetAttachment(kSlot, game::HeroWeaponLook::AttachmentFor(*weapon))) return nullptr;
  skeleton.UpdateWorldTransform();
  std::vector<eng::SkeletonShape> shapes;
  skeleton.CollectShapes(eng::Affine2{}, eng::Color::White(), 0, shapes);
  // Fit the weapon's bounds into the picture, upright and centred.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const auto& s : shapes)
    for (eng::Vector2 p : s.triangles) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  if (x1 <= x0 || y1 <= y0) return nullptr;
  const int w = 96, h = 120;
  const float unit = std::min((w - 16) / (x1 - x0), (h - 16) / (y1 - y0));
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // A warm round glow behind it with a light rim, so the weapon reads over lawn and heroes.
  auto img = eng::Shapes::Paint("Preview_" + cardKey, w, h, [](float x, float y) {
    float r = std::hypot(x - 48, y - 60) / 46;
    float glow = std::clamp(1 - r, 0.f, 1.f);
    float rim = std::clamp(1 - std::fabs(r - 0.97f) * 30, 0.f, 1.f);
    return eng::Color{1, 0.92f - 0.1f * rim, 0.62f, std::max(glow * glow * 0.6f + 0.15f * (r < 1), rim * 0.8f)};
  });
  eng::Affine2 toPixels{unit, 0, 0, -unit, w / 2.f - cx * unit, h / 2.f + cy * unit};
  for (auto& s : shapes)
    for (eng::Vector2& p : s.triangles) p = toPixels.Apply(p);
  // A dark outline first: the shapes moved a little every way, in one shade.
  std::vector<eng::SkeletonShape> outline;
  for (eng::Vector2 d :
       {eng::Vector2{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}, {1.5f, -1.5f}})
    for (const auto& s : shapes) {
      eng::SkeletonShape moved{s.triangles, {0.12f, 0.08f, 0.05f, 0.9f}};
      for (eng::Vector2& p : moved.triangles) p = p + d;
      outline.push_back(std::move(moved));
    }
  FillShapes(*img, std::move(outline));
  FillShapes(*img, std::move(shapes));
  img->version++;
  return img;
}

const eng::Sprite* RefusedMarkSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Hero/WeaponRefused", [] {
    constexpr float kSize = 64, kHalf = kSize / 2;
    return eng::Shapes::Paint("WeaponRefused", 64, 64, [](float x, float y) {
      const float dx = x - kHalf, dy = y - kHalf;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Distance to the ring and to the stroke from top left to bottom right, in pixels.
      const float ring = std::fabs(r - 24);
      const float stroke = std::fabs(dx - dy) / std::sqrt(2.f);
      const float edge = std::min(ring - 4.5f, r < 24 ? stroke - 4.5f : 99.f);
      const float outline = std::min(ring - 7.f, r < 26 ? stroke - 7.f : 99.f);
      const float inner = std::clamp(0.5f - edge, 0.f, 1.f);
      const float outer = std::clamp(0.5f - outline, 0.f, 1.f);
      if (outer <= 0) return eng::Color::Clear();
      eng::Color c = eng::Color::Lerp({1, 1, 1, 1}, {0.86f, 0.12f, 0.1f, 1}, inner);
      c.a = outer;
      return c;
    });
  });
}

}  // namespace content
