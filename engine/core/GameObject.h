#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Transform;
class Prefab;

/// A game object's physics layer (0..31). It reads and assigns as an int; every change is
/// counted, so that the physics world, which keeps its colliders in lists by layer for its
/// queries, knows when to sort them again.
class ObjectLayer {
 public:
  ObjectLayer& operator=(int layer) {
    if (layer != value_) {
      value_ = layer;
      ++changes_;
    }
    return *this;
  }
  operator int() const { return value_; }
  /// How many times any object's layer has changed in this run.
  static uint64_t changes() { return changes_; }

 private:
  int value_ = 0;
  static inline uint64_t changes_ = 0;
};

/// A node of a scene: a name, a tag, a layer, an active flag and its components.
class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer;

  /// Creates an empty active object (under parent when given) in the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; enable/disable hooks run for the affected subtree, and
  /// deactivation stops the routines of every object that becomes inactive.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  /// Adds a component; its Awake and OnEnable run now when the object is active (or when
  /// the template or scene that is being built finishes).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), std::type_index(typeid(T)));
    return raw;
  }
  /// First component of type T or derived from it.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<Component, T>) {
      for (auto& c : components_)
        if (c->template Is<T>() && !c->IsDestroyed()) return static_cast<T*>(c.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Component, T>) {
      for (auto& c : components_)
        if (c->template Is<T>() && !c->IsDestroyed()) out.push_back(static_cast<T*>(c.get()));
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    return out;
  }
  /// Depth-first over this object and its descendants (active ones unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The template this object was instantiated from, or nullptr.
  const Prefab* sourcePrefab() const { return sourcePrefab_; }
  /// True when the object is kept across scene loads.
  bool persistent() const { return persistent_; }

  /// Active object with this name (first in creation order), or nullptr.
  static GameObject* Find(std::string_view name);
  /// Active object with this tag (first in creation order), or nullptr.
  static GameObject* FindWithTag(std::string_view tag);
  /// Every active object with this tag, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  /// Keeps the object (a root, or the root above it) across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend GameObject* Instantiate(const Prefab&, Vector3, float, Transform*);
  GameObject() = default;
  void Attach(std::unique_ptr<Component> component, std::type_index type);
  GameObject* ParentObject() const;
  void VisitSubtree(bool includeInactive, const std::function<void(const GameObject&)>& visit) const;
  void MarkDestroyed() override;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool freeing_ = false;  // destroyed; freed at the end of this destruction pass
  const Prefab* sourcePrefab_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace eng

#include "engine/core/Transform.h"
