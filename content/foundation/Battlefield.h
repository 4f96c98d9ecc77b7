#pragma once
#include "engine/core/Sprite.h"

namespace content {

// The painted battlefield behind everything: dusk sky and hills above the card bar, six rows
// of checkered lawn, the stone wall of the defended line at the left, the trampled road the
// enemies come down at the right, a hedge along the bottom. Painted once, then shared.
const eng::Sprite* BattlefieldSprite();
// Starts painting it in the background (content::paint::PaintAhead); BattlefieldSprite takes
// it, finished there if need be.
void PaintBattlefieldAhead();

// The painted field: from the wall (kFieldLeft) a trodden lane where the row carts wait, then
// the checkered lawn under the grid's nine columns, which start at kGridLeft.
constexpr float kFieldLeft = -6.3f;
constexpr float kGridLeft = -4.2f;
constexpr int kColumnCount = 9;

}  // namespace content
