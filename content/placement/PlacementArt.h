#pragma once
// Looks of the placement, sun and card-bar content, painted once at start-up and shared
// through Resources under "Sprites/Placement/...", "Sprites/Sun/..." and "Sprites/WeaponCard/...".
#include <string>

#include "engine/core/Sprite.h"

namespace content {

// A sun: warm disc with soft rays.
const eng::Sprite* SunSprite();
// A cell's ruin: "S" looks are scorched craters, "Q" looks are broken flagstones (variant 0 or 1).
const eng::Sprite* RuinSprite(bool isS, int variant);
// A cell about to cave in: dark cracks across the turf.
const eng::Sprite* CracksSprite();
// A falling stone of a crumbling cell (variants 0 to 2).
const eng::Sprite* RubbleSprite(int variant);
// The removal tool under the pointer.
const eng::Sprite* ShovelSprite();
// The picture of a weapon card ("WeaponCard_" + weapon word), or a plain mark for an unknown one.
const eng::Sprite* WeaponCardSprite(const std::string& key);
// A card's frame; hero cards and weapon cards differ in colour.
const eng::Sprite* CardFrameSprite(bool weapon);
// A round badge behind the price.
const eng::Sprite* CoinSprite();
// A stand-in picture for a hero whose card picture is missing.
const eng::Sprite* MissingPictureSprite();
// The turf of one cell, light or dark for the checker, with soft edges so cells read as tiles.
const eng::Sprite* LawnTileSprite(bool light);
// A soft shadow ellipse under the dragged hero.
const eng::Sprite* PreviewShadowSprite();

}  // namespace content
