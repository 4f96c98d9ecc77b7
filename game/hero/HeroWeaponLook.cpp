#include "game/hero/HeroWeaponLook.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

std::string HeroWeaponLook::AttachmentFor(WeaponType weapon) { return std::string(WeaponTypeName(weapon)); }

void HeroWeaponLook::Hold(WeaponType weapon) {
  held = weapon;
  // A missing slot or attachment is logged by the skeleton; the hero fights on as it looks.
  if (eng::SkeletonAnimation* sk = skeletonAnimation.Get())
    sk->Skeleton().SetAttachment(slotName, AttachmentFor(weapon));
}

void HeroWeaponLook::Refuse() {
  eng::GameObject* mark = refusedMark.Get();
  if (!mark) return;
  // Shown again from the start when the player tries once more while it is still up.
  mark->SetActive(false);
  mark->SetActive(true);
}

}  // namespace game
