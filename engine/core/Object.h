#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace eng {

/// Identifies a live engine object; stale once the object is destroyed.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

/// Thrown when game code dereferences a Ref that reads as none; the engine logs it as an
/// exception and skips the rest of the hook, as a managed engine would.
class NullReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Base of everything that lives in a scene: game objects and their components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Stable per-object number, unique for the program run.
  uint64_t GetInstanceID() const { return instanceId_; }
  Handle handle() const { return handle_; }
  /// True from the moment Destroy was called on the object (or an owner).
  bool IsDestroyed() const { return destroyed_; }

  /// Marks a game object (with its children) or a component for destruction at the end of
  /// the frame; from now on every Ref to it reads as none.
  static void Destroy(Object* object);

  /// True when the handle still names a live, not-yet-destroyed object. Inline: every
  /// Ref access asks it.
  static bool Alive(Handle handle) {
    return handle.generation != 0 && handle.index < liveCount_ && live_[handle.index] == handle.generation;
  }

 protected:
  friend class World;
  virtual void MarkDestroyed();

 private:
  // By slot: the generation of the live object in it, or 0 when the slot is free or its
  // object destroyed (generations start at 1, so no handle matches a 0; slot 0 is never
  // used). Kept by Object.cpp; read by Alive.
  static inline const uint32_t* live_ = nullptr;
  static inline uint32_t liveCount_ = 0;

  Handle handle_;
  uint64_t instanceId_ = 0;
  bool destroyed_ = false;  // mirrors the registry, read on every hook call
};

}  // namespace eng
