#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/WeaponType.h"

namespace game {

class Controller_Hero;
class HeroAttackRaycastDetection;
class SOData_WeaponData;

// Takes a weapon card dropped on the hero: the hero carries that weapon from then on, and the
// card is charged and starts its cooldown. Runs on the release frame before the drag preview
// drops the selection.
class HeroSwitchWeapon : public eng::Component {
 public:
  eng::Ref<Controller_Hero> controller_Hero;
  eng::Ref<HeroAttackRaycastDetection> raycastDetection;
  std::map<std::string, WeaponType, std::less<>> weaponCardMapping;
  bool isMouseEnter = false;
  const SOData_WeaponData* weaponData = nullptr;  // set on the template: how far each melee weapon reaches

  // The weapon a weapon-card key gives, or none (hero cards and unknown keys).
  static std::optional<WeaponType> WeaponOfCard(std::string_view cardKey);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerEnter() override { isMouseEnter = true; }
  void OnPointerExit() override { isMouseEnter = false; }

  // Applies the selected weapon card to this hero (public for tests and the driver).
  void UseCare();
  // The ray after a weapon card: the hero's attack range, but never beyond what a melee
  // weapon reaches (its attackRange in the weapon table).
  float RayDistanceFor(WeaponType weapon) const;
};

}  // namespace game
