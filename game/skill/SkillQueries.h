#pragma once
// The searches and spawns that the concrete skills share.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace game {

class Controller_Hero;
class Controller_Enemy;

namespace SkillQueries {

// Heroes this close to a skill's owner (3-D distance, inclusive) are its neighbours.
inline constexpr float kNeighbourReach = 1.5f;
// The box around a point that covers its cell and the eight cells around it.
inline constexpr eng::Vector2 kNineCellBox{2, 2.8f};
// Rays of the front-line skills count a hit only this far right: enemies still walking in
// from beyond it are ignored.
inline constexpr float kFrontLineX = 4;

// Every active object tagged "Hero" with a Controller_Hero within kNeighbourReach of `at`,
// in creation order; the owner itself is among them.
std::vector<Controller_Hero*> Neighbours(eng::Vector3 at);

// The enemy of each collider of `mask` in the nine-cell box centred on `centre`, one entry
// per collider (an enemy with two colliders appears twice); colliders without an enemy are
// left out.
std::vector<Controller_Enemy*> NineCellBox(eng::Vector2 centre, int mask);

// Appends the enemy unless it is none or already listed.
void AddOnce(std::vector<eng::Ref<Controller_Enemy>>& list, Controller_Enemy* enemy);

// A copy of an effect or skill object from its pool at `at`. Without a template or a pool
// holding it, nothing appears and the fault is logged once per template.
eng::GameObject* Release(const eng::Prefab* prefab, eng::Vector3 at);

}  // namespace SkillQueries
}  // namespace game
