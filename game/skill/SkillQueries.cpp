/*
 * Finds the heroes or enemies around a point for the skills and spawns their pooled objects,
 * returning plain pointers that the caller does not own.
 */
#include "game/skill/SkillQueries.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/Controller_Hero.h"

namespace game::SkillQueries {

std::vector<Controller_Hero*> Neighbours(eng::Vector3 at) {
  std::vector<Controller_Hero*> found;
  // Every hero controller in creation order: the objects tagged "Hero" without walking the
  // whole scene.
  eng::World::VisitAll<Controller_Hero>([&](Controller_Hero& hero) {
    eng::GameObject& g = hero.gameObject();
    if (!g.activeInHierarchy() || !g.CompareTag("Hero")) return;
    if (eng::Vector3::Distance(g.transform().position(), at) <= kNeighbourReach) found.push_back(&hero);
  });
  return found;
}

std::vector<Controller_Enemy*> NineCellBox(eng::Vector2 centre, int mask) {
  std::vector<Controller_Enemy*> found;
  for (eng::BoxCollider2D* c : eng::Physics2D::OverlapBoxAll(centre, kNineCellBox, 0, mask))
    if (auto* enemy = c->gameObject().GetComponent<Controller_Enemy>()) found.push_back(enemy);
  return found;
}

void AddOnce(std::vector<eng::Ref<Controller_Enemy>>& list, Controller_Enemy* enemy) {
  if (!enemy) return;
  // The enemy is known to be non-null here, so a handle that resolves to null cannot match it;
  // such entries simply stay in the list.
  if (std::find_if(list.begin(), list.end(), [enemy](const auto& r) { return r.Get() == enemy; }) != list.end()) return;
  list.emplace_back(enemy);
}

eng::GameObject* Release(const eng::Prefab* prefab, eng::Vector3 at) {
  // Kept for the whole run, across scenes. A null template is an entry of its own, so callers
  // without a template share a single message.
  static std::set<const eng::Prefab*> warned;
  if (!prefab || !ObjectPoolManager::FindPool(prefab)) {
    // insert reports true only the first time a template goes in, which limits the log even when a
    // skill asks every strike.
    if (warned.insert(prefab).second)
      eng::Log::Error("Skill: no object pool holds the template " + (prefab ? prefab->name() : std::string("(none)")));
    return nullptr;
  }
  return ObjectPoolManager::Release(prefab, at);
}

}  // namespace game::SkillQueries
