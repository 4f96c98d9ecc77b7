#pragma once
// The champion's painted pictures: its six effects, the cursor's ground marker and the
// emblem on the summon button. Each is made once and kept under "Sprites/Champion/".
#include "engine/core/Sprite.h"

namespace content::champion_art {

const eng::Sprite* BashBurst();     // form 1, first blow: a starburst where the shield lands
const eng::Sprite* LowSweep();      // form 1, second blow: a low silver crescent
const eng::Sprite* ShieldShock();   // form 1, third blow: a shock ring along the ground
const eng::Sprite* GoldSweep();     // form 2, first blow: a wide golden crescent
const eng::Sprite* RisingPillar();  // form 2, second blow: a pillar of light with a rising arc
const eng::Sprite* Inferno();       // form 2, third blow: a ring of fire and flames
const eng::Sprite* Marker();        // where the champion will stand (tinted by the cursor)
const eng::Sprite* Emblem();        // the summon button's face

}  // namespace content::champion_art
