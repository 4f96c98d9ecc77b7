#pragma once
// Hero templates "Prefabs/Hero/" + key, the weapon templates under
// "Prefabs/WeaponAttackRange/", the card pictures "Sprites/Card/" + key and the row carts.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/data/WeaponType.h"

namespace game {
class HeroSkillEvent;
class ObjectPoolManager;
}  // namespace game

namespace content {

// What differs between hero templates besides the key.
struct HeroLook {
  std::string key;
  game::WeaponType weapon = game::WeaponType::weapon_Melee_拳;  // kinds the controller does not arm itself
  float attack_Range = 1;                                       // the ray after a weapon card
  float rayDistance = 10;                                       // the ray before any weapon card
  float speed = 1;                                              // skeleton time scale
  const char* portraitTop = "#3d5a80";
  const char* portraitBottom = "#1b263b";
};

// Adds the hero's skill component to a template root; the default adds the bare cycle.
using HeroSkillFactory = std::function<game::HeroSkillEvent*(eng::GameObject& root)>;
// Lets a skill's content give a hero kind its own skill class (consulted at every creation).
void SetHeroSkillFactory(const std::string& heroKey, HeroSkillFactory factory);

// Registers "Prefabs/Hero/" + look.key (and its card picture) with the shared hero build.
const eng::Prefab* RegisterHeroTemplate(const HeroLook& look);

// The layers of hero bodies and enemy bodies (named on first use when nobody named them).
int HeroLayer();
int EnemyLayerMask();

// The death effect every hero releases from the pool.
const eng::Prefab* HeroDeathEffect();

// Adds the pools of the seven weapon templates and of the death effect (read at its start).
void AddHeroPools(game::ObjectPoolManager& pools);

// Weapon words of the seven weapon templates, in the order of the weapon table.
inline constexpr std::string_view kWeaponWords[] = {"拳头", "太刀", "长剑", "阔刀", "火铳", "Garrow", "Volkan"};

}  // namespace content
