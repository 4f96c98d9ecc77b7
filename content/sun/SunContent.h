#pragma once
#include "engine/core/Prefab.h"

namespace content {

// The sky sun ("Prefabs/Sun/SkySun": falls) and the produced sun ("Prefabs/Sun/ProducedSun":
// hops), both pooled in the battle scene. Heroes that make suns release ProducedSunPrefab().
const eng::Prefab* SkySunPrefab();
const eng::Prefab* ProducedSunPrefab();

}  // namespace content
