#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/WeaponType.h"

namespace eng {
class SkeletonAnimation;
}

namespace game {

// Puts the weapon a hero was handed into its hands: when a weapon card is used on the hero
// (HeroSwitchWeapon), the skeleton's weapon slot shows the attachment named by the weapon
// kind, "weapon_Melee_太刀" and so on, from that frame on. Until then the hero keeps its own
// look, whatever weapon it was created with.
class HeroWeaponLook : public eng::Component {
 public:
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  std::string slotName = "weapon";
  eng::Ref<eng::GameObject> refusedMark;  // shown a moment when the hero refuses a weapon card

  // Shows the weapon in the hand.
  void Hold(WeaponType weapon);
  // Shows the refusal mark over the hero (it hides itself again).
  void Refuse();
  // The attachment that shows a weapon kind in the hand.
  static std::string AttachmentFor(WeaponType weapon);
  // The weapon shown in the hand, or none while the hero keeps its own look.
  std::optional<WeaponType> Held() const { return held; }

 private:
  std::optional<WeaponType> held;
};

}  // namespace game
