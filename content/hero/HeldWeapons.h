#pragma once
// The weapons heroes hold once a weapon card is dropped on them: the attachments of
// content/skeletons/props/HeroWeapons.json, copied into each hero skeleton's weapon slot, and
// the drag previews of the weapon cards, painted from the same shapes.
#include <memory>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonData.h"

namespace content {

// The hero's skeleton data with every held weapon added to its slot "weapon" (the same data
// when it has no such slot or the weapons cannot be read). Made once per skeleton data.
std::shared_ptr<const eng::SkeletonData> WithHeldWeapons(const std::shared_ptr<const eng::SkeletonData>& hero);

// The drag preview of a weapon card ("WeaponCard_" + weapon word): the weapon it gives,
// painted upright on a soft glow at the size of a card picture; null for an unknown key.
std::shared_ptr<eng::Sprite> PaintWeaponPreview(const std::string& cardKey);

// The mark shown over a hero that refuses a weapon card: a red ring struck through.
const eng::Sprite* RefusedMarkSprite();

}  // namespace content
