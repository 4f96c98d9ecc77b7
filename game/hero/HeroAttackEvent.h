#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/WeaponType.h"

namespace game {

class Controller_Hero;
class HeroAttackRaycastDetection;
class WeaponAttackRange;

// Fires a hero's weapon: takes a pooled hit volume or projectile for the current weapon,
// places it, hands it the hero's row and attack, and plays the hero's attack sound.
class HeroAttackEvent : public eng::Component {
 public:
  const eng::Prefab* weaponAttackRange_拳头 = nullptr;
  const eng::Prefab* weaponAttackRange_太刀 = nullptr;
  const eng::Prefab* weaponAttackRange_长剑 = nullptr;
  const eng::Prefab* weaponAttackRange_阔刀 = nullptr;
  const eng::Prefab* weaponAttackRange_火铳 = nullptr;
  const eng::Prefab* weaponAttackRange_Volkan = nullptr;
  const eng::Prefab* weaponAttackRange_Garrow = nullptr;
  eng::Ref<Controller_Hero> controller_Hero;
  eng::Ref<HeroAttackRaycastDetection> heroAttackRaycastDetection;
  std::map<WeaponType, const eng::Prefab*> weaponAttackRange;

  void Awake() override;
  void Start() override;

  // Fires the hero's weapon and plays its attack sound (every hero but the homing shooter).
  void AttackEvent();
  // The homing shooter's shot at one target.
  void AttackEvent_Nessim(eng::GameObject* traget);

  // The template path of a weapon word, e.g. "Prefabs/WeaponAttackRange/WeaponAttackRange_太刀".
  static std::string TemplatePath(std::string_view weaponWord);

 private:
  void LoadTemplates();
  WeaponAttackRange* SpawnBllte(WeaponType weaponType);
  WeaponAttackRange* SpawnBllte_Nessim(WeaponType weaponType, eng::GameObject* traget);
  WeaponAttackRange* ReleaseFromPool(const eng::Prefab* prefab, eng::Vector3 position);
  bool loaded = false;
  std::set<const eng::Prefab*> warnedMissingPool;
};

}  // namespace game
