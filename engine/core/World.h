#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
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
  /// Guard for the frame's hot paths: the same, without wrapping fn in a std::function.
  template <class Fn>
  static void Call(const char* hook, const Component* component, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      ReportException(hook, component, std::current_exception());
    }
  }
  /// Logs an exception that escaped a hook, as Guard does.
  static void ReportException(const char* hook, const Component* component, std::exception_ptr error);

  /// Every live (not destroyed) object, active or not, in creation order.
  static std::vector<GameObject*> AllObjects();
  /// The same objects as AllObjects, walked in place instead of copied into a list:
  /// `for (GameObject* g : World::Objects())`. Objects made during the walk are visited too;
  /// one destroyed during it is skipped from then on (nothing is freed before the frame ends).
  class ObjectRange {
   public:
    class iterator {
     public:
      GameObject* operator*() const { return (*objects_)[at_].get(); }
      iterator& operator++() {
        ++at_;
        Skip();
        return *this;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_ || (End() && other.End()); }

     private:
      friend class ObjectRange;
      iterator(const std::vector<std::unique_ptr<GameObject>>* objects, size_t at) : objects_(objects), at_(at) {
        Skip();
      }
      bool End() const { return at_ >= objects_->size(); }
      void Skip() {
        while (!End() && (!(*objects_)[at_] || (*objects_)[at_]->IsDestroyed())) ++at_;
      }
      const std::vector<std::unique_ptr<GameObject>>* objects_;
      size_t at_;
    };
    iterator begin() const { return {objects_, 0}; }
    // Compared by "at the end", so a list that grows meanwhile is walked to its new end.
    iterator end() const { return {objects_, SIZE_MAX}; }

   private:
    friend class World;
    explicit ObjectRange(const std::vector<std::unique_ptr<GameObject>>* objects) : objects_(objects) {}
    const std::vector<std::unique_ptr<GameObject>>* objects_;
  };
  static ObjectRange Objects() { return ObjectRange(&ObjectStore()); }
  /// Visits live objects in creation order until visit returns true; returns that object.
  static GameObject* FindObject(const std::function<bool(GameObject&)>& visit);
  /// Every live component that is a T (or derives from it), in creation order. Costs one
  /// type test per component class, not per component.
  template <class T>
  static std::vector<T*> FindAll() {
    const auto& lists = ListsOfTypes(QueryFor<T>());
    std::vector<T*> out;
    if (lists.size() == 1) {  // one class's list is already in creation order
      out.reserve(lists.front()->size());
      for (Component* c : *lists.front())
        if (!c->IsDestroyed()) out.push_back(static_cast<T*>(c));
      return out;
    }
    std::vector<Component*> found;
    for (const std::vector<Component*>* list : lists)
      for (Component* c : *list)
        if (!c->IsDestroyed()) found.push_back(c);
    // Only a merge of several classes' lists needs sorting.
    if (lists.size() > 1) SortByCreation(found);
    out.reserve(found.size());
    // Every one of them is a T: its class passed the test.
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  /// Calls visit(T&) for what FindAll<T>() would return, in that order, without building the
  /// list when one class holds them all. Components created meanwhile are not visited; one
  /// destroyed by an earlier visit is skipped (FindAll's list would still hold it).
  template <class T, class Visit>
  static void VisitAll(Visit visit) {
    const auto& lists = ListsOfTypes(QueryFor<T>());
    if (lists.size() != 1) {
      for (T* c : FindAll<T>()) visit(*c);
      return;
    }
    const std::vector<Component*>& list = *lists.front();
    // By index: a visitor may add components of the class, which appends to the list.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = list[i]; !c->IsDestroyed()) visit(*static_cast<T*>(c));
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
  // The per-class lists whose class passes isA (tested on one of its components).
  struct TypeQuery {
    explicit TypeQuery(bool (*test)(Component*)) : isA(test) {}
    bool (*isA)(Component*);
    uint64_t generation = 0;  // of the class table the lists below belong to
    size_t examined = 0;      // classes of the table looked at so far
    std::vector<const std::vector<Component*>*> lists;
    std::vector<size_t> untested;  // classes that had no component to test when looked at
  };
  static const std::vector<const std::vector<Component*>*>& ListsOfTypes(TypeQuery& query);
  // Whether a class is a T never changes: each class is tested once, and the lists of the
  // classes that are are remembered until new classes appear.
  template <class T>
  static TypeQuery& QueryFor() {
    static TypeQuery query{[](Component* c) { return dynamic_cast<T*>(c) != nullptr; }};
    return query;
  }
  static void SortByCreation(std::vector<Component*>& list);
  static const std::vector<std::unique_ptr<GameObject>>& ObjectStore();
  static void StartPending();
  static void ResumeRoutines();
  static void DestroyPending();
  static void LoadPendingScene();
};

}  // namespace eng
