#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace eng {

/// The engine's object store and frame loop. One frame (RunFrame) is, in this order:
///  1. a scene load requested earlier happens (non-persistent objects destroyed, builder runs);
///  2. Start on every enabled component of an active object that has not started, in creation order;
///  3. fixed steps: while at least fixedDeltaTime of scaled time is pending, FixedUpdate on all
///     components, then one physics step (trigger exits, then enters); at most
///     Time::maximumFixedStepsPerFrame steps a frame, the time beyond them is dropped;
///  4. pointer: UI first, then the collider nearest the camera gets enter/exit/down/up;
///  5. Update, by execution order then creation order;
///  6. routines resume (elapsed scaled waits, next-frame waits);
///  7. LateUpdate;
///  8. render (when a presenter is attached);
///  9. deferred destruction, component by component: OnDisable, a collider's trigger exits, OnDestroy;
///     then memory freed.
class World {
 public:
  /// Extension points the other engine layers plug in (the core knows none of them).
  struct Stages {
    std::function<void()> physicsStep;                   ///< one physics step, with contact dispatch
    std::function<void()> pointer;                       ///< pointer events for this frame
    std::function<void()> render;                        ///< draw the frame
    std::function<void(Component&)> componentDestroyed;  ///< e.g. collider contacts to end
  };
  static Stages& stages();

  /// Runs one whole frame with the given real elapsed seconds.
  static void RunFrame(float realDelta);
  /// Destroys every object (persistent ones too) and resets time, routines and the active
  /// scene. The build list, resources and installed stages stay (tests, shutdown).
  static void Reset();

  /// Calls fn, logging any exception as LogType::Exception with the hook's context.
  static void Guard(const char* hook, const Component* component, const std::function<void()>& fn);

  /// Every live (not destroyed) object, active or not, in creation order.
  static std::vector<GameObject*> AllObjects();
  /// Visits live objects in creation order until visit returns true; returns that object.
  static GameObject* FindObject(const std::function<bool(GameObject&)>& visit);
  /// Every live component that is a T (or derives from it), in creation order. Costs one
  /// type test per component class, not per component.
  template <class T>
  static std::vector<T*> FindAll() {
    std::vector<Component*> found;
    // Whether a class is a T never changes: test each class once per program run.
    static std::unordered_map<std::type_index, bool> isT;
    auto test = [](Component* c) {
      auto [it, fresh] = isT.try_emplace(std::type_index(typeid(*c)), false);
      if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
      return it->second;
    };
    auto lists = ListsOfTypes(test);
    for (const std::vector<Component*>* list : lists)
      for (Component* c : *list)
        if (!c->IsDestroyed()) found.push_back(c);
    // One class's list is already in creation order; only a merge of several needs sorting.
    if (lists.size() > 1) SortByCreation(found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
  }
  /// Every live component in update order (execution order, then creation order).
  static const std::vector<Component*>& UpdateList();
  static size_t ObjectCount();

  // Building: while a template or scene is being built, Awake/OnEnable wait until it is done.
  static void BeginBuild();
  static void EndBuild();

  // Used by GameObject/Component/Object; not for game code.
  static GameObject* NewObject(std::string name, Transform* parent);
  static void Register(Component* component, std::type_index type);
  static void ComponentEnabledChanged(Component& c, bool enabled);
  static void ObjectActiveChanged(GameObject& root);
  static void ScheduleDestroy(Object* object);
  static RoutineId StartRoutine(Component& owner, Routine routine);
  static void StopRoutine(RoutineId id);
  static void StopRoutinesOf(const Component& owner);
  static void StopRoutinesOf(const GameObject& owner);
  static size_t RoutineCount();
  static void RequestSceneLoad(int buildIndex);
  static int pendingSceneLoad();

 private:
  static std::vector<const std::vector<Component*>*> ListsOfTypes(const std::function<bool(Component*)>& isA);
  static void SortByCreation(std::vector<Component*>& list);
  static void StartPending();
  static void ResumeRoutines();
  static void DestroyPending();
  static void LoadPendingScene();
};

}  // namespace eng
