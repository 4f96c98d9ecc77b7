#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;
class GameObject;

/// The world's routines: started by their owner component, resumed once a frame after Update
/// in the order they were started, stopped with their owner (deactivated or destroyed).
/// A routine that is resuming and gets stopped finishes its step before it is freed.
class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

  /// Runs the routine up to its first wait; 0 when it could not start (an inactive or
  /// destroyed owner, which is logged) or has already finished.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  void StopAllOf(const GameObject& owner);
  /// Routines started and not stopped or finished.
  size_t Count() const;
  /// The frame's step: every routine whose wait is over goes on, in starting order; the
  /// finished and stopped ones are freed.
  void Resume();
  /// Frees every routine (those that are resuming are only forgotten).
  void Reset();

 private:
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    const GameObject* object = nullptr;  // the owner's, so a search by object reads no owner
    Handle ownerHandle;
    bool dead = false;
    bool running = false;
  };
  static bool Step(Entry& e);
  static bool Ready(const Entry& e);

  std::vector<std::unique_ptr<Entry>> routines_;
  std::vector<Routine::Handle> finished_;  // scratch for Resume
  RoutineId next_ = 1;
};

}  // namespace eng
