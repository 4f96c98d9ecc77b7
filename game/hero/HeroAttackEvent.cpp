/*
 * Turns an attack call into one pooled shot: the weapon type picks a template from a map, the
 * object pool supplies an instance, and the shot is given the hero's row and attack. AttackEvent
 * and AttackEvent_Nessim are the ways in. Both make sure there is a hero, and the spawners rely on
 * that because they use it without testing it again. The map is filled by LoadTemplates, in Start
 * or at the first shot if that comes sooner. A weapon without a template, or a pool that gives
 * nothing, means no shot.
 */
#include "game/hero/HeroAttackEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroAttackRaycastDetection.h"
#include "game/hero/HeroKind.h"
#include "game/hero/WeaponAttackRange.h"

namespace game {

std::string HeroAttackEvent::TemplatePath(std::string_view weaponWord) {
  return "Prefabs/WeaponAttackRange/WeaponAttackRange_" + std::string(weaponWord);
}

void HeroAttackEvent::Awake() {
  controller_Hero = GetComponent<Controller_Hero>();
  heroAttackRaycastDetection = GetComponent<HeroAttackRaycastDetection>();
}

void HeroAttackEvent::Start() { LoadTemplates(); }

void HeroAttackEvent::LoadTemplates() {
  // Set before loading, so a template that fails to load is not tried again at every shot.
  loaded = true;
  weaponAttackRange_拳头 = eng::Resources::LoadPrefab(TemplatePath("拳头"));
  weaponAttackRange_太刀 = eng::Resources::LoadPrefab(TemplatePath("太刀"));
  weaponAttackRange_长剑 = eng::Resources::LoadPrefab(TemplatePath("长剑"));
  weaponAttackRange_阔刀 = eng::Resources::LoadPrefab(TemplatePath("阔刀"));
  weaponAttackRange_火铳 = eng::Resources::LoadPrefab(TemplatePath("火铳"));
  weaponAttackRange_Volkan = eng::Resources::LoadPrefab(TemplatePath("Volkan"));
  weaponAttackRange_Garrow = eng::Resources::LoadPrefab(TemplatePath("Garrow"));
  weaponAttackRange.clear();
  auto put = [this](WeaponType type, const eng::Prefab* prefab) {
    // A template that did not load gets no entry, so the spawners' lookup fails and no null prefab
    // reaches the pool.
    if (prefab) weaponAttackRange[type] = prefab;
  };
  put(WeaponType::weapon_Melee_拳, weaponAttackRange_拳头);
  put(WeaponType::weapon_Melee_太刀, weaponAttackRange_太刀);
  put(WeaponType::weapon_Melee_长剑, weaponAttackRange_长剑);
  put(WeaponType::weapon_Melee_阔刀, weaponAttackRange_阔刀);
  put(WeaponType::weapon_LongRange_火铳, weaponAttackRange_火铳);
  put(WeaponType::weapon_LongRange_Garrow, weaponAttackRange_Garrow);
  put(WeaponType::weapon_LongRange_Volkan, weaponAttackRange_Volkan);
}

void HeroAttackEvent::AttackEvent() {
  Controller_Hero* hero = controller_Hero.Get();
  if (!hero) return;
  // The result is not used: the sound below depends on the hero's kind, not on whether a shot came
  // out.
  SpawnBllte(hero->weapon);
  // The homing shooter's sound goes with its own shots.
  const HeroKind& kind = hero->Kind();
  if (kind.attackSound && !kind.homing)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(hero->HeroName, kind.attackSound);
}

void HeroAttackEvent::AttackEvent_Nessim(eng::GameObject* traget) {
  Controller_Hero* hero = controller_Hero.Get();
  if (!hero) return;
  const HeroKind& kind = hero->Kind();
  if (kind.homing && kind.attackSound)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(hero->HeroName, kind.attackSound);
  // A homing shot needs a homing look, which only the Volkan bullet has: whatever weapon card
  // the homing shooter took, it keeps firing its own kind of bullet.
  WeaponType weapon = kind.homing ? WeaponType::weapon_LongRange_Volkan : hero->weapon;
  SpawnBllte_Nessim(weapon, traget);
}

WeaponAttackRange* HeroAttackEvent::ReleaseFromPool(const eng::Prefab* prefab, eng::Vector3 position) {
  if (!ObjectPoolManager::FindPool(prefab)) {
    // insert reports true only the first time, so a hero that keeps attacking logs a missing pool
    // once per template.
    if (warnedMissingPool.insert(prefab).second)
      eng::Log::Error("HeroAttackEvent: no object pool holds the weapon template " + prefab->name());
    return nullptr;
  }
  eng::GameObject* shot = ObjectPoolManager::Release(prefab, position);
  // Null covers both an empty answer from the pool and an object without the component, so callers
  // need a single test.
  return shot ? shot->GetComponent<WeaponAttackRange>() : nullptr;
}

WeaponAttackRange* HeroAttackEvent::SpawnBllte(WeaponType weaponType) {
  if (!loaded) LoadTemplates();
  auto it = weaponAttackRange.find(weaponType);
  if (it == weaponAttackRange.end()) return nullptr;
  Controller_Hero* hero = controller_Hero.Get();
  eng::Vector3 heroAt = transform().position();
  // The melee place, half a unit to the right at the hero's own height. A hero at (1, 2) strikes
  // at (1.5, 2); the muzzle used for long-range weapons below would be (1.8, 2.5).
  eng::Vector3 at{heroAt.x + 0.5f, heroAt.y, 0};
  bool longRange = weaponType == WeaponType::weapon_LongRange_火铳 ||
                   weaponType == WeaponType::weapon_LongRange_Garrow ||
                   weaponType == WeaponType::weapon_LongRange_Volkan;
  bool lobber = hero->Kind().lobsShells;
  // The last enemy the ray or box saw. A miss does not clear it, so it does not prove that
  // something is in front now, and it is null until a first sighting.
  eng::Transform* enemy = heroAttackRaycastDetection ? heroAttackRaycastDetection->GetEnemyTransform() : nullptr;
  if (longRange) {
    // The lobber's shells come down on the enemy it saw; other shots leave the muzzle.
    if (lobber && enemy)
      at = {enemy->position().x, enemy->position().y, 0};
    else
      at = {heroAt.x + 0.8f, heroAt.y + 0.5f, 0};
  }
  WeaponAttackRange* shot = ReleaseFromPool(it->second, at);
  if (!shot) return nullptr;
  shot->row = hero->row;
  shot->attack = hero->MyDataController ? hero->MyDataController->CurrentCardData.Atk : 0;
  if (lobber && hero->IsLevel_Attribute) shot->IsAttribute_Ambrel_Gulvane = true;
  // Tests the type carried by the shot itself, not the argument. With no enemy seen, the shot is
  // given its own starting point as the target.
  if (shot->weaponType == WeaponType::weapon_LongRange_Garrow) shot->SetData_Garrow(enemy ? enemy->position() : at);
  return shot;
}

WeaponAttackRange* HeroAttackEvent::SpawnBllte_Nessim(WeaponType weaponType, eng::GameObject* traget) {
  if (!loaded) LoadTemplates();
  auto it = weaponAttackRange.find(weaponType);
  if (it == weaponAttackRange.end()) return nullptr;
  Controller_Hero* hero = controller_Hero.Get();
  eng::Vector3 heroAt = transform().position();
  // Unlike SpawnBllte, this starts behind the hero: from (1, 2) the shot leaves at (0.5, 2.5).
  WeaponAttackRange* shot = ReleaseFromPool(it->second, {heroAt.x - 0.5f, heroAt.y + 0.5f, 0});
  if (!shot) return nullptr;
  bool homing = hero->Kind().homing;
  const CardData* card = hero->MyDataController ? &hero->MyDataController->CurrentCardData : nullptr;
  // The skill bonus counts only for a homing kind that has bought its skill. With Atk 20 and
  // SkilllAtk 15 that gives 35, otherwise 20; without card data the attack is 0.
  shot->attack = card ? card->Atk + (homing && hero->IsLevel_Skill ? card->SkilllAtk : 0) : 0;
  shot->row = hero->row;
  if (homing) {
    shot->IsAttack_Nessim_Duvessa = true;
    shot->SetData_Morwick子弹(traget);
    if (hero->IsLevel_Skill) shot->IsSkill_Nessim_Duvessa = true;
  }
  return shot;
}

}  // namespace game
