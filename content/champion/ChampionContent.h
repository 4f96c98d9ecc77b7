#pragma once
// The summoned champion's template "Prefabs/Champion/Halvra" (both forms on one skeleton,
// told apart by skin), its effects and the physics layer it stands on.
#include "engine/core/Prefab.h"

namespace game {
class ObjectPoolManager;
}

namespace content {

const eng::Prefab* ChampionPrefab();
// The effects released by the third blow of each form (pooled in the battle scene).
const eng::Prefab* ShieldShockPrefab();
const eng::Prefab* InfernoPrefab();
// Adds the pools of the two released effects (read when the pool manager starts).
void AddChampionPools(game::ObjectPoolManager& pools);

}  // namespace content
