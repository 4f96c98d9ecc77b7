#pragma once
// The title screen's painted pictures: the valley of Embervale at dusk (the backdrop, one
// world sprite over the whole view) and the crest above the game's name.
#include "engine/core/Sprite.h"

namespace content {

// 1280 x 720 pixels over the 17.8 x 10 world units the camera shows.
const eng::Sprite* TitleBackdropSprite();
// Two crossed swords behind a flame, for the top of the title.
const eng::Sprite* TitleCrestSprite();
// Starts painting both in the background (content::paint::PaintAhead), so that the menu
// finds them done; the two above take them, finished there if need be.
void PaintTitleArtAhead();

}  // namespace content
