#pragma once
#include <cstdint>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace game {

// Copies of one template, handed out and taken back by activation. Handing back is simply
// deactivating the object; only the queue's front copy is examined for reuse, so a copy handed
// back while older ones are still in use waits its turn while new copies are made.
class ObjectPool {
 public:
  const eng::Prefab* prefab = nullptr;          // the template copied by this pool
  int32_t size = 1;                             // copies made at start
  std::deque<eng::Ref<eng::GameObject>> queue;  // every copy ever made, in release order
  eng::Ref<eng::Transform> parent;              // the holder the copies live under

  ObjectPool() = default;
  ObjectPool(const eng::Prefab* prefab, int32_t size) : prefab(prefab), size(size) {}

  const eng::Prefab* Prefab() const { return prefab; }
  int32_t Size() const { return size; }
  int32_t RuntimeSize() const { return static_cast<int32_t>(queue.size()); }

  // Remembers the holder and makes `size` inactive copies under it.
  void Initialize(eng::Transform* parent);

  // A free (or new) copy, activated; its OnEnable runs before the position is applied.
  eng::GameObject* PreparedObject();
  eng::GameObject* PreparedObject(eng::Vector3 position);
  eng::GameObject* PreparedObject(eng::Vector3 position, float rotationZ);
  eng::GameObject* PreparedObject(eng::Vector3 position, float rotationZ, eng::Vector3 localScale);

 private:
  eng::GameObject* Copy();
  eng::GameObject* AvailableObject();
};

}  // namespace game
