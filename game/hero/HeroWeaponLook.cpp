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

}  // namespace game
