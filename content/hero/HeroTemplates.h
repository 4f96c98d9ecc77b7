#pragma once
// Hero templates "Prefabs/Hero/" + key, the weapon templates under
// "Prefabs/WeaponAttackRange/", the card pictures "Sprites/Card/" + key and the row carts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonShape.h"

namespace game {
class ObjectPoolManager;
}  // namespace game

namespace content {

// What differs between hero templates besides the kind's rules (game::HeroKind).
struct HeroLook {
  std::string key{};
  float attack_Range = 1;  // the ray after a weapon card
  float rayDistance = 10;  // the ray before any weapon card
  float speed = 1;         // skeleton time scale
  const char* portraitTop = "#3d5a80";
  const char* portraitBottom = "#1b263b";
};

// Registers "Prefabs/Hero/" + look.key (and its card picture) with the shared hero build. The
// skill component comes from the kind's skillFactory, read at every creation; kinds without
// one get the bare cycle.
const eng::Prefab* RegisterHeroTemplate(const HeroLook& look);

// The layers of hero bodies and enemy bodies (named on first use when nobody named them).
int HeroLayer();
int EnemyLayerMask();

// Paints posed skeleton shapes (in pixels, y down) into a picture, four samples a pixel,
// over what it holds, when it is painted: how card pictures and weapon previews are drawn.
void FillShapes(eng::Sprite& img, std::vector<eng::SkeletonShape> shapes);

// The death effect every hero releases from the pool.
const eng::Prefab* HeroDeathEffect();

// Adds the pools of the weapon templates and of the death effect (read at its start).
void AddHeroPools(game::ObjectPoolManager& pools);

// Weapon words of the weapon templates, in the order of the weapon table: the seven that
// heroes fire and the shell's burst.
inline constexpr std::string_view kWeaponWords[] = {"拳头", "太刀",   "长剑",     "阔刀",
                                                    "火铳", "Garrow", "火炮炸开", "Volkan"};

}  // namespace content
