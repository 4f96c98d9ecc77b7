#pragma once
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/ObjectPool.h"

namespace game {

// Thrown by Release for a template that has no pool (and by set-up for a template that has
// two); the engine logs it as an exception and skips the rest of the caller's hook.
class PoolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the pools of its scene at start and registers them in one static table keyed by
// template, so that any code can release a copy through the static Release operations.
// Objects released are never destroyed by their users: deactivating returns them.
class ObjectPoolManager : public eng::Component {
 public:
  std::vector<ObjectPool> enemy;
  std::vector<ObjectPool> vfx;
  std::vector<ObjectPool> heroWeaponAttackRange;

  // An activated copy of the template from its pool (OnEnable has run before these return,
  // so callers write their fields afterwards). Throws PoolError when no pool holds it.
  static eng::GameObject* Release(const eng::Prefab* prefab);
  static eng::GameObject* Release(const eng::Prefab* prefab, eng::Vector3 position);
  static eng::GameObject* Release(const eng::Prefab* prefab, eng::Vector3 position, float rotationZ);
  static eng::GameObject* Release(const eng::Prefab* prefab, eng::Vector3 position, float rotationZ,
                                  eng::Vector3 localScale);

  // The pool registered for a template, or nullptr (tools, tests, the driver).
  static const ObjectPool* FindPool(const eng::Prefab* prefab);
  // Every registered pool, in registration order.
  static std::vector<const ObjectPool*> Pools();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static ObjectPool& PoolOf(const eng::Prefab* prefab);
  void Initialize(std::vector<ObjectPool>& pools);
  // Warns about every pool that had to grow beyond its start size.
  void CheckPoolSize(const std::vector<ObjectPool>& pools) const;

  static inline const ObjectPoolManager* owner_ = nullptr;
};

}  // namespace game
