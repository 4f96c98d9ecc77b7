#pragma once
// The enemy templates "Prefabs/Enemy/" + enemy key, the thrown weapon and the slash effect.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace content {

// The five kinds, in the wave generator's slot order (Fizzlet, Grindle, Pruddle, Crestmaw,
// Thornvale).
const std::vector<std::string>& EnemyKeys();
const eng::Prefab* EnemyPrefab(const std::string& enemyKey);
// The thrown weapon of the three thrower kinds, one picture per thrower.
const eng::Prefab* EnemyThrownWeaponPrefab();
// The slash effect of the melee kinds, one picture per elite; it ends itself.
const eng::Prefab* EnemySlashPrefab();

}  // namespace content
