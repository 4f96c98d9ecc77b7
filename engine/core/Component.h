#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class BoxCollider2D;
using Collider2D = BoxCollider2D;

/// A behaviour or piece of data attached to a game object. The frame loop calls the hooks;
/// see World for the exact order.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  /// Enables or disables the component; runs OnEnable/OnDisable when the object is active.
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy. From the flags kept here: a
  /// frame asks it of every drawable, and reading each one's object costs a cache miss.
  bool isActiveAndEnabled() const { return enabled_ && objectActive_ && !IsDestroyed(); }

  template <class T>
  T* GetComponent() const;

  /// Whether this component is a T (or derives from it): a dynamic_cast once per class, then
  /// a table look-up.
  template <class T>
  bool Is() const {
    // Never destroyed: objects alive at program end are still searched as they go.
    static auto* known = new std::vector<int8_t>;  // by class number: -1 untested, 0 no, 1 yes
    if (classNumber_ >= known->size()) known->resize(classNumber_ + 1, -1);
    int8_t& k = (*known)[classNumber_];
    if (k < 0) k = dynamic_cast<const T*>(this) != nullptr;
    return k != 0;
  }

  /// Starts a routine owned by this component's object; it runs up to its first wait now.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  /// Stops every routine started through this component.
  void StopAllRoutines();

  /// Execution order of this component's class (lower updates first).
  int executionOrder() const { return executionOrder_; }

  // Lifecycle hooks, in the order the frame loop calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the three per-frame hooks only note that the class does not use
  // them, so the frame loop stops calling them on this component. (An override must not
  // call Component's own version.)
  virtual void FixedUpdate() { unusedHooks_ |= kNoFixedUpdate; }
  virtual void Update() { unusedHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { unusedHooks_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// For components that watch their transform (Transform::AddWatcher): the object's
  /// world position, rotation or scale may have changed.
  virtual void OnTransformChanged() {}

  // Physics contacts (triggers), dispatched after each physics step.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // Pointer over this object's collider (nearest to the camera under the pointer).
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}

 private:
  friend class GameObject;
  friend class World;
  friend struct ComponentAccess;
  // A number for each exact class, given out as classes are first attached.
  static uint32_t ClassNumber(std::type_index type);
  // The flags the frame loop reads for every component of a pass come first, next to the
  // object's own, so that a pass touches one cache line of a component it skips.
  bool enabled_ = true;
  bool started_ = false;
  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  uint8_t unusedHooks_ = 0;
  // The frame loop's bookkeeping: which per-frame hook lists hold this component (logically,
  // and physically until the list is next compacted), and whether it waits outside the start
  // queue because it could not start (disabled, or its object inactive).
  uint8_t hookMember_ = 0;
  // The object's activeInHierarchy, kept here by the world so that a pass need not read the
  // object of every component.
  bool objectActive_ = true;
  uint8_t hookListed_ = 0;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool dormant_ = false;
  int executionOrder_ = 0;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, which never changes: read on every hot path
  uint32_t classNumber_ = 0;
};

/// Per-class execution order; classes not listed run at 0. Set before components are added.
class ExecutionOrder {
 public:
  static void Set(std::type_index type, int order);
  template <class T>
  static void Set(int order) {
    Set(std::type_index(typeid(T)), order);
  }
  static int Get(std::type_index type);
};

}  // namespace eng

// GameObject.h completes Component::GetComponent; everyone who includes this gets both.
#include "engine/core/GameObject.h"
