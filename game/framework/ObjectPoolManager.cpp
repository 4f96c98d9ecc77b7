/*
 * Registers the scene's pools in static containers and serves release requests from them. Start
 * walks the three pool lists and enters each pool in a map, used for lookup, and in a vector, used
 * for listing. The Release overloads find the pool through PoolOf and pass their arguments to its
 * PreparedObject. Both containers hold raw pointers into this component's vectors, so those
 * vectors must not grow or shrink after Start. A Release made before the pools are registered
 * throws PoolError.
 */
#include "game/framework/ObjectPoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {
namespace {
// The registry shared by all code; keys compare by template identity.
std::unordered_map<const eng::Prefab*, ObjectPool*>& Table() {
  static std::unordered_map<const eng::Prefab*, ObjectPool*> table;
  return table;
}
std::vector<ObjectPool*>& Order() {
  static std::vector<ObjectPool*> order;
  return order;
}
std::string NameOf(const eng::Prefab* prefab) { return prefab ? prefab->name() : std::string("(none)"); }
}  // namespace

void ObjectPoolManager::Awake() {
  // A later scene's manager discards the previous scene's registrations.
  Table().clear();
  Order().clear();
  // The last manager to wake becomes the owner, so an earlier one destroyed afterwards leaves the
  // new registrations alone.
  owner_ = this;
}

void ObjectPoolManager::Start() {
  Initialize(enemy);
  Initialize(vfx);
  Initialize(heroWeaponAttackRange);
}

void ObjectPoolManager::OnDestroy() {
  // The pools live in this component; leaving them registered would leave the table
  // pointing at freed memory until the next manager arrives.
  if (owner_ == this) {
    Table().clear();
    Order().clear();
    owner_ = nullptr;
  }
}

// A throw stops the set-up part-way: pools handled before it stay registered, and later pools and
// lists are not reached.
void ObjectPoolManager::Initialize(std::vector<ObjectPool>& pools) {
  for (ObjectPool& pool : pools) {
    if (!pool.prefab) throw PoolError("Pool without a template in " + gameObject().name);
    // emplace keeps the existing entry when the key is taken, so the first pool stays registered.
    // Throwing before the push below keeps the map and the vector in step.
    if (!Table().emplace(pool.prefab, &pool).second)
      throw PoolError("Pool: template " + pool.prefab->name() + " is registered twice");
    Order().push_back(&pool);
    eng::GameObject* holder = eng::GameObject::Create("Pool: " + pool.prefab->name());
    holder->transform().SetPosition({-100, -100, -100});
    holder->transform().SetParent(&transform());
    pool.Initialize(&holder->transform());
  }
}

void ObjectPoolManager::CheckPoolSize(const std::vector<ObjectPool>& pools) const {
  for (const ObjectPool& pool : pools)
    if (pool.RuntimeSize() > pool.Size())
      eng::Log::Warning("Pool: " + NameOf(pool.prefab) + " has a runtime size " + std::to_string(pool.RuntimeSize()) +
                        " bigger than its initial size " + std::to_string(pool.Size()) + "!");
}

// A null template ends in the throw too, because Initialize refuses pools without one.
ObjectPool& ObjectPoolManager::PoolOf(const eng::Prefab* prefab) {
  auto it = Table().find(prefab);
  if (it == Table().end()) throw PoolError("No object pool holds the template " + NameOf(prefab));
  return *it->second;
}

// Uses find because operator[] would insert a null pool for an unknown template.
const ObjectPool* ObjectPoolManager::FindPool(const eng::Prefab* prefab) {
  auto it = Table().find(prefab);
  return it == Table().end() ? nullptr : it->second;
}

std::vector<const ObjectPool*> ObjectPoolManager::Pools() {
  std::vector<const ObjectPool*> out;
  for (ObjectPool* pool : Order()) out.push_back(pool);
  return out;
}

eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab) { return PoolOf(prefab).PreparedObject(); }

eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab, eng::Vector3 position) {
  return PoolOf(prefab).PreparedObject(position);
}

eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab, eng::Vector3 position, float rotationZ) {
  return PoolOf(prefab).PreparedObject(position, rotationZ);
}

eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab, eng::Vector3 position, float rotationZ,
                                            eng::Vector3 localScale) {
  return PoolOf(prefab).PreparedObject(position, rotationZ, localScale);
}

}  // namespace game
