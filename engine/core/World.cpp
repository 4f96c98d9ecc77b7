#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// One per-frame hook's list: the started components that use the hook, sorted by
// (execution order, creation). A component leaves when a pass finds it cannot run (inactive,
// disabled, destroyed, or the hook unused) and joins again when it is activated or enabled,
// so pooled and hidden objects cost nothing per frame. A component that joins during the
// hook's own pass and sorts after the one being called is called in that pass too, as it
// would be if it had never left.
struct HookList {
  std::vector<Component*> list;
  std::vector<Component*> joining;  // merged into list when the next pass begins
  bool running = false;
  const Component* cursor = nullptr;  // the component the running pass is at
  std::vector<Component*> side;       // joined during the pass, after the cursor, sorted
  size_t sidePos = 0;
};

// The start queue: components that have not started, in creation order. One that cannot
// start when the queue reaches it leaves it (dormant) until it is activated or enabled.
struct StartQueue {
  std::vector<Component*> queue;
  bool running = false;
  const Component* cursor = nullptr;
  std::vector<Component*> side;   // revived during the step, after the cursor, sorted
  std::vector<Component*> later;  // revived during the step, before the cursor
  size_t sidePos = 0;
};

// ObjectActiveChanged's working lists.
struct ActivityLists {
  std::vector<GameObject*> activated, deactivated;
};

struct State {
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null once freed
  std::vector<Component*> updateList;                // every component in update order, made when asked for
  HookList hooks[3];                                 // FixedUpdate, Update, LateUpdate
  StartQueue start;
  std::vector<Object*> destroyQueue;
  std::vector<Component*> pendingAwake;  // waiting for the build to finish
  // Live components by their exact class, creation order; a lookup by class scans the
  // classes, not every component.
  std::unordered_map<std::type_index, std::vector<Component*>> byType;
  std::vector<std::vector<Component*>*> classes;  // byType's lists in the order the classes appeared
  uint64_t classesGeneration = 1;                 // changes when byType is cleared
  std::unordered_map<const Component*, std::type_index> typeOf;
  World::Stages stages;
  int buildDepth = 0;
  int pendingScene = -1;
  double clock = 0;  // scaled time in double so long runs keep exact waits
  double fixedAccumulator = 0;
  bool compactObjects = false;
  std::vector<std::unique_ptr<ActivityLists>> activity;  // by nesting level
  size_t activityDepth = 0;
};
State& S() {
  static State s;
  return s;
}

std::string TypeName(const Component* c) {
  if (!c) return "?";
  const char* mangled = typeid(*c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(mangled);
}

std::string PathOf(const GameObject& g) {
  std::string path = g.name;
  for (Transform* p = g.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

bool Before(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->GetInstanceID() < b->GetInstanceID();
}

bool ById(const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Awake once, then OnEnable, for a component whose object is (now) active.
void Wake(Component& c);

void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (Transform* child : g.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// Friend access to Component's private flags lives in these helpers.
struct ComponentAccess {
  static bool& awoken(Component& c) { return c.awoken_; }
  static bool& started(Component& c) { return c.started_; }
  static bool& enableCalled(Component& c) { return c.enableCalled_; }
  static uint8_t unusedHooks(const Component& c) { return c.unusedHooks_; }
  static uint8_t& hookMember(Component& c) { return c.hookMember_; }
  static uint8_t& hookListed(Component& c) { return c.hookListed_; }
  static bool& dormant(Component& c) { return c.dormant_; }
  static bool objectActive(const Component& c) { return c.objectActive_; }
  static constexpr uint8_t kNoFixedUpdate = Component::kNoFixedUpdate;
  static constexpr uint8_t kNoUpdate = Component::kNoUpdate;
  static constexpr uint8_t kNoLateUpdate = Component::kNoLateUpdate;
};

namespace {
bool Runnable(const Component* c) {
  return c && c->enabled() && !c->IsDestroyed() && ComponentAccess::objectActive(*c);
}

constexpr uint8_t kHookBits[3] = {ComponentAccess::kNoFixedUpdate, ComponentAccess::kNoUpdate,
                                  ComponentAccess::kNoLateUpdate};

// Puts a started component back on the lists of the hooks it uses.
void JoinHooks(Component& c) {
  State& s = S();
  for (int h = 0; h < 3; ++h) {
    const uint8_t bit = kHookBits[h];
    if ((ComponentAccess::unusedHooks(c) & bit) || (ComponentAccess::hookMember(c) & bit)) continue;
    ComponentAccess::hookMember(c) |= bit;
    if (ComponentAccess::hookListed(c) & bit) continue;  // still in the list: it never left it
    HookList& hook = s.hooks[h];
    hook.joining.push_back(&c);
    if (hook.running && hook.cursor && Before(hook.cursor, &c)) {
      auto at =
          std::upper_bound(hook.side.begin() + static_cast<std::ptrdiff_t>(hook.sidePos), hook.side.end(), &c, Before);
      hook.side.insert(at, &c);
    }
  }
}

// A component that may run again (its object activated, or itself enabled): a started one
// rejoins its hooks, a dormant one the start queue.
void Revive(Component& c) {
  State& s = S();
  if (c.IsDestroyed()) return;
  if (ComponentAccess::started(c)) {
    JoinHooks(c);
    return;
  }
  if (!ComponentAccess::dormant(c)) return;
  ComponentAccess::dormant(c) = false;
  StartQueue& q = s.start;
  if (!q.running) {
    q.queue.insert(std::upper_bound(q.queue.begin(), q.queue.end(), &c, ById), &c);
  } else if (q.cursor && ById(q.cursor, &c)) {
    q.side.insert(std::upper_bound(q.side.begin() + static_cast<std::ptrdiff_t>(q.sidePos), q.side.end(), &c, ById),
                  &c);
  } else {
    q.later.push_back(&c);
  }
}
}  // namespace

namespace {
void Wake(Component& c) {
  if (c.IsDestroyed()) return;
  if (!ComponentAccess::awoken(c)) {
    ComponentAccess::awoken(c) = true;
    World::Call("Awake", &c, [&] { c.Awake(); });
  }
  if (c.enabled() && !ComponentAccess::enableCalled(c) && c.gameObject().activeInHierarchy() && !c.IsDestroyed()) {
    ComponentAccess::enableCalled(c) = true;
    World::Call("OnEnable", &c, [&] { c.OnEnable(); });
  }
}

void Disable(Component& c) {
  if (!ComponentAccess::enableCalled(c)) return;
  ComponentAccess::enableCalled(c) = false;
  World::Call("OnDisable", &c, [&] { c.OnDisable(); });
}
}  // namespace

World::Stages& World::stages() { return S().stages; }

void World::Guard(const char* hook, const Component* component, const std::function<void()>& fn) {
  Call(hook, component, fn);
}

void World::ReportException(const char* hook, const Component* component, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::string where = "  at " + TypeName(component) + "." + hook;
    if (component && component->gameObject_) where += " (object \"" + PathOf(*component->gameObject_) + "\")";
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", std::string("  at ") + TypeName(component) + "." + hook);
  }
}

GameObject* World::NewObject(std::string name, Transform* parent) {
  State& s = S();
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* g = owned.get();
  g->name = std::move(name);
  s.objects.push_back(std::move(owned));
  g->AddComponent<Transform>();
  if (parent && !parent->IsDestroyed()) {
    g->transform_->parent_ = parent;
    parent->children_.push_back(g->transform_);
    g->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    g->transform_->objectActive_ = g->activeInHierarchy_;
  }
  return g;
}

void World::Register(Component* c, std::type_index type) {
  State& s = S();
  auto [entry, fresh] = s.byType.try_emplace(type);
  if (fresh) s.classes.push_back(&entry->second);
  entry->second.push_back(c);
  s.typeOf.emplace(c, type);
  s.start.queue.push_back(c);
  if (s.buildDepth > 0) {
    s.pendingAwake.push_back(c);
  } else if (c->gameObject().activeInHierarchy()) {
    Wake(*c);
  }
}

void World::BeginBuild() { ++S().buildDepth; }

void World::EndBuild() {
  State& s = S();
  if (--s.buildDepth > 0) return;
  std::vector<Component*> pending;
  pending.swap(s.pendingAwake);
  for (Component* c : pending)
    if (!c->IsDestroyed() && c->gameObject().activeInHierarchy()) Wake(*c);
}

void World::ComponentEnabledChanged(Component& c, bool enabled) {
  if (!c.gameObject().activeInHierarchy() || c.IsDestroyed()) return;
  if (enabled) Revive(c);
  if (S().buildDepth > 0) return;  // the build's end wakes it
  if (enabled)
    Wake(c);
  else
    Disable(c);
}

void World::ObjectActiveChanged(GameObject& root) {
  State& s = S();
  // The lists are kept from call to call (one set per nesting level: the hooks below may
  // activate or deactivate other objects), so a change allocates nothing.
  if (s.activity.size() <= s.activityDepth) s.activity.push_back(std::make_unique<ActivityLists>());
  ActivityLists& lists = *s.activity[s.activityDepth];
  struct Nested {
    size_t& depth;
    explicit Nested(size_t& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
  } nested(s.activityDepth);
  std::vector<GameObject*>& activated = lists.activated;
  std::vector<GameObject*>& deactivated = lists.deactivated;
  activated.clear();
  deactivated.clear();
  // Only an object whose own state changes can change those below it (each one is active
  // when it and its parent are), so the walk goes no deeper than the change does. It meets
  // the changed objects in the order a walk of the whole subtree would.
  auto settle = [&](auto& self, GameObject& g) -> void {
    Transform* p = g.transform().parent();
    bool now = g.activeSelf() && (!p || p->gameObject().activeInHierarchy());
    if (now == g.activeInHierarchy_) return;
    g.activeInHierarchy_ = now;
    for (auto& c : g.components_) c->objectActive_ = now;
    (now ? activated : deactivated).push_back(&g);
    for (Transform* child : g.transform().children()) self(self, child->gameObject());
  };
  settle(settle, root);
  for (GameObject* g : deactivated) {
    StopRoutinesOf(*g);
    for (size_t i = 0; i < g->components_.size(); ++i) Disable(*g->components_[i]);
  }
  for (GameObject* g : activated)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->activeInHierarchy_ && g->components_[i]->enabled()) Revive(*g->components_[i]);
  if (s.buildDepth > 0) return;
  for (GameObject* g : activated)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->activeInHierarchy_) Wake(*g->components_[i]);
}

void World::ScheduleDestroy(Object* object) {
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying a Transform is not allowed; destroy its game object instead (\"" + t->gameObject().name +
               "\")");
    return;
  }
  object->MarkDestroyed();
  S().destroyQueue.push_back(object);
}

void World::StartPending() {
  State& s = S();
  StartQueue& q = s.start;
  std::vector<Component*> work;
  work.swap(q.queue);
  const size_t n = work.size();
  q.running = true;
  q.side.clear();
  q.sidePos = 0;
  q.later.clear();
  size_t i = 0;
  for (;;) {
    Component* c = nullptr;
    if (q.sidePos < q.side.size() && (i >= n || ById(q.side[q.sidePos], work[i])))
      c = q.side[q.sidePos++];
    else if (i < n)
      c = work[i++];
    else
      break;
    q.cursor = c;
    if (!c || c->IsDestroyed()) continue;
    if (!Runnable(c)) {
      ComponentAccess::dormant(*c) = true;  // back when activated or enabled
      continue;
    }
    ComponentAccess::started(*c) = true;
    Call("Start", c, [&] { c->Start(); });
    JoinHooks(*c);
  }
  q.running = false;
  q.cursor = nullptr;
  // Components created during Start (now in q.queue, newest of all) and those revived
  // behind the cursor wait for the next frame's Start step.
  if (!q.later.empty()) {
    q.queue.insert(q.queue.end(), q.later.begin(), q.later.end());
    std::sort(q.queue.begin(), q.queue.end(), ById);
  }
  q.side.clear();
  q.later.clear();
}

namespace {
template <class Fn>
void Pass(int h, const char* hookName, Fn fn) {
  HookList& hook = S().hooks[h];
  const uint8_t bit = kHookBits[h];
  if (!hook.joining.empty()) {
    // Each once, and only those that are still members (one may have left again already).
    std::erase_if(hook.joining, [bit](Component* c) {
      if (!(ComponentAccess::hookMember(*c) & bit) || (ComponentAccess::hookListed(*c) & bit)) return true;
      ComponentAccess::hookListed(*c) |= bit;
      return false;
    });
    std::sort(hook.joining.begin(), hook.joining.end(), Before);
    std::vector<Component*>& list = hook.list;
    if (hook.joining.size() * 16 < list.size()) {
      // A few (a pooled object comes back): each finds its place by a binary search, which
      // reads a handful of components, where a merge would read all those it passes.
      auto from = list.begin();
      for (Component* c : hook.joining) {
        from = list.insert(std::upper_bound(from, list.end(), c, Before), c);
        ++from;
      }
    } else {
      size_t mid = list.size();
      list.insert(list.end(), hook.joining.begin(), hook.joining.end());
      std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(), Before);
    }
    hook.joining.clear();
  }
  const size_t n = hook.list.size();
  // Held in a local: the hooks called cannot reach the list, but the compiler cannot tell.
  Component** const list = hook.list.data();
  hook.running = true;
  hook.side.clear();
  hook.sidePos = 0;
  // The list is compacted as it is walked (nothing else edits it during a pass): one that
  // leaves is written over at once, so leaving costs no second walk over every component.
  size_t kept = 0;
  size_t i = 0;
  for (;;) {
    Component* c = nullptr;
    bool listed = false;
    if (hook.sidePos < hook.side.size() && (i >= n || Before(hook.side[hook.sidePos], list[i]))) {
      c = hook.side[hook.sidePos++];
    } else if (i < n) {
      c = list[i++];
      listed = true;
    } else {
      break;
    }
    // The components are apart in memory and each hook evicts much: the next ones are
    // fetched while this one runs.
    if (i + 2 < n) __builtin_prefetch(list[i + 2]);
    hook.cursor = c;
    if ((ComponentAccess::unusedHooks(*c) & bit) || !Runnable(c) || !ComponentAccess::started(*c)) {
      ComponentAccess::hookMember(*c) &= static_cast<uint8_t>(~bit);
      // Off the list now, so that rejoining later in this pass queues it to be merged again.
      if (listed) ComponentAccess::hookListed(*c) &= static_cast<uint8_t>(~bit);
      continue;
    }
    if (listed) list[kept++] = c;
    World::Call(hookName, c, [&] { fn(*c); });
  }
  hook.list.resize(kept);
  hook.running = false;
  hook.cursor = nullptr;
  hook.side.clear();
}
}  // namespace

void World::RunFrame(float realDelta) {
  State& s = S();
  if (!(realDelta >= 0)) realDelta = 0;
  float unscaled = std::min(realDelta, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = unscaled;
  Time::unscaledTime += unscaled;
  Time::deltaTime = unscaled * Time::timeScale();
  s.clock += Time::deltaTime;
  Time::time = static_cast<float>(s.clock);
  ++Time::frameCount;

  LoadPendingScene();                     // 1
  StartPending();                         // 2
  s.fixedAccumulator += Time::deltaTime;  // 3
  float frameDelta = Time::deltaTime;
  const double fixed = Time::fixedDeltaTime;
  int steps = 0;
  while (fixed > 0 && s.fixedAccumulator >= fixed - 1e-9) {
    if (steps == Time::maximumFixedStepsPerFrame) {
      // A frame this far behind would never catch up (and at an absurd scale the
      // accumulator stops changing): the time beyond the limit is dropped.
      s.fixedAccumulator = 0;
      break;
    }
    ++steps;
    s.fixedAccumulator -= fixed;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    Pass(0, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    if (s.stages.physicsStep) {
      PhaseTimer timer(FrameTimes::current().physics);
      s.stages.physicsStep();
    }
    Time::inFixedStep = false;
  }
  Time::deltaTime = frameDelta;
  if (s.stages.pointer) s.stages.pointer();                     // 4
  Pass(1, "Update", [](Component& c) { c.Update(); });          // 5
  ResumeRoutines();                                             // 6
  Pass(2, "LateUpdate", [](Component& c) { c.LateUpdate(); });  // 7
  if (s.stages.render) s.stages.render();                       // 8
  DestroyPending();                                             // 9
}

void World::DestroyPending() {
  State& s = S();
  while (!s.destroyQueue.empty()) {
    std::vector<Object*> batch;
    batch.swap(s.destroyQueue);
    std::vector<GameObject*> deadObjects;
    std::unordered_set<const GameObject*> dying;
    std::vector<Component*> deadComponents;
    for (Object* o : batch) {
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*g, subtree);
        for (GameObject* x : subtree)
          if (dying.insert(x).second) deadObjects.push_back(x);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        deadComponents.push_back(c);
      }
    }
    // Components whose object also dies go with the object.
    std::erase_if(deadComponents, [&](Component* c) { return dying.count(&c->gameObject()) > 0; });
    auto finish = [&](Component& c) {
      StopRoutinesOf(c);
      Disable(c);
      if (s.stages.componentDestroyed) s.stages.componentDestroyed(c);
      Call("OnDestroy", &c, [&] { c.OnDestroy(); });
    };
    for (GameObject* g : deadObjects) {
      StopRoutinesOf(*g);
      for (size_t i = 0; i < g->components_.size(); ++i) finish(*g->components_[i]);
    }
    for (Component* c : deadComponents) finish(*c);

    // Components about to be freed leave every list in one pass per list. Every destroyed
    // component is freed by the end of this step, so one destroyed by the hooks above (and
    // freed in the next round) may leave its lists already now.
    bool anyGone = false;
    uint8_t listed = 0;  // the hook lists that hold one of them
    auto forget = [&](Component* c) {
      anyGone = true;
      listed |= ComponentAccess::hookListed(*c);
      if (auto t = s.typeOf.find(c); t != s.typeOf.end()) {
        std::erase(s.byType[t->second], c);
        s.typeOf.erase(t);
      }
    };
    for (Component* c : deadComponents) forget(c);
    for (GameObject* g : deadObjects)
      for (auto& c : g->components_) forget(c.get());
    if (anyGone) {
      auto isGone = [](Component* c) { return c && c->IsDestroyed(); };
      s.updateList.clear();
      std::erase_if(s.start.queue, isGone);
      for (int h = 0; h < 3; ++h) {
        HookList& hook = s.hooks[h];
        // A hook's list is walked only when it holds one of them: the walk reads every
        // component in it.
        if (listed & kHookBits[h]) std::erase_if(hook.list, isGone);
        std::erase_if(hook.joining, isGone);
      }
    }
    for (Component* c : deadComponents) {
      auto& list = c->gameObject().components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    // Unlink every dead object from its relatives, then free them all.
    for (GameObject* g : deadObjects) {
      if (Transform* p = g->transform_->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), g->transform_), siblings.end());
      }
      for (Transform* child : g->transform_->children_) {
        child->parent_ = nullptr;
        child->Forget();
      }
      g->transform_->children_.clear();
      g->freeing_ = true;
      s.compactObjects = true;
    }
    if (!deadObjects.empty()) {
      // One pass frees every dead object (unique_ptr reset runs the destructors).
      for (auto& owned : s.objects)
        if (owned && owned->freeing_) owned.reset();
    }
  }
  if (s.compactObjects) {
    std::erase_if(s.objects, [](auto& p) { return !p; });
    s.compactObjects = false;
  }
  std::erase(s.start.queue, nullptr);
}

void World::LoadPendingScene() {
  State& s = S();
  if (s.pendingScene < 0) return;
  int index = s.pendingScene;
  s.pendingScene = -1;
  for (auto& owned : s.objects) {
    GameObject* g = owned.get();
    if (g && !g->IsDestroyed() && !g->transform().parent() && !g->persistent_) ScheduleDestroy(g);
  }
  DestroyPending();
  BeginBuild();
  // A builder that throws keeps what it built: the game goes on in that scene and the
  // failure reaches the log (and so the testers' label) instead of ending the program.
  try {
    scenelist::Activate(index);
  } catch (const std::exception& e) {
    Log::Exception("Building scene \"" + SceneManager::GetSceneName(index) + "\" failed: " + e.what(),
                   "  at SceneManager.LoadScene");
  } catch (...) {
    Log::Exception("Building scene \"" + SceneManager::GetSceneName(index) + "\" failed: unknown exception",
                   "  at SceneManager.LoadScene");
  }
  EndBuild();
}

void World::RequestSceneLoad(int buildIndex) { S().pendingScene = buildIndex; }
int World::pendingSceneLoad() { return S().pendingScene; }

// ---- routines ----

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  return RoutineScheduler::Instance().Start(owner, std::move(routine));
}
void World::StopRoutine(RoutineId id) { RoutineScheduler::Instance().Stop(id); }
void World::StopRoutinesOf(const Component& owner) { RoutineScheduler::Instance().StopAllOf(owner); }
void World::StopRoutinesOf(const GameObject& owner) { RoutineScheduler::Instance().StopAllOf(owner); }
size_t World::RoutineCount() { return RoutineScheduler::Instance().Count(); }
void World::ResumeRoutines() { RoutineScheduler::Instance().Resume(); }

// ---- queries ----

const std::vector<const std::vector<Component*>*>& World::ListsOfTypes(TypeQuery& q) {
  State& s = S();
  if (q.generation != s.classesGeneration) {
    q.generation = s.classesGeneration;
    q.examined = 0;
    q.lists.clear();
    q.untested.clear();
  }
  // A class is tested on one of its components; one with none yet is tested later.
  auto look = [&](size_t k) {
    const std::vector<Component*>* list = s.classes[k];
    if (list->empty()) return false;
    if (q.isA(list->front())) q.lists.push_back(list);
    return true;
  };
  std::erase_if(q.untested, look);
  for (; q.examined < s.classes.size(); ++q.examined)
    if (!look(q.examined)) q.untested.push_back(q.examined);
  return q.lists;
}

void World::SortByCreation(std::vector<Component*>& list) {
  // Instance ids grow with creation, so they are the creation order.
  std::sort(list.begin(), list.end(),
            [](const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

std::vector<GameObject*> World::AllObjects() {
  std::vector<GameObject*> out;
  out.reserve(S().objects.size());
  for (auto& g : S().objects)
    if (g && !g->IsDestroyed()) out.push_back(g.get());
  return out;
}

const std::vector<std::unique_ptr<GameObject>>& World::ObjectStore() { return S().objects; }

GameObject* World::FindObject(const std::function<bool(GameObject&)>& visit) {
  auto& objects = S().objects;
  // By index: a visitor may create objects, which appends to the list.
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* g = objects[i].get();
    if (g && !g->IsDestroyed() && visit(*g)) return g;
  }
  return nullptr;
}

const std::vector<Component*>& World::UpdateList() {
  State& s = S();
  s.updateList.clear();
  for (auto& [type, list] : s.byType)
    for (Component* c : list)
      if (!c->IsDestroyed()) s.updateList.push_back(c);
  std::sort(s.updateList.begin(), s.updateList.end(), Before);
  return s.updateList;
}

size_t World::ObjectCount() {
  size_t n = 0;
  for (auto& g : S().objects) n += g && !g->IsDestroyed() ? 1 : 0;
  return n;
}

void World::Reset() {
  State& s = S();
  for (auto& g : s.objects)
    if (g && !g->IsDestroyed() && !g->transform().parent()) ScheduleDestroy(g.get());
  DestroyPending();
  RoutineScheduler::Instance().Reset();
  s.objects.clear();
  s.byType.clear();
  s.classes.clear();
  ++s.classesGeneration;
  s.typeOf.clear();
  s.updateList.clear();
  s.start = StartQueue{};
  for (HookList& hook : s.hooks) hook = HookList{};
  s.pendingAwake.clear();
  s.buildDepth = 0;
  s.pendingScene = -1;
  s.clock = 0;
  s.fixedAccumulator = 0;
  Time::Reset();
  scenelist::ResetActive();
}

// ---- templates ----

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotationZ, Transform* parent) {
  World::BeginBuild();
  GameObject* root = World::NewObject(prefab.name(), parent);
  root->transform().SetPosition(position);
  root->transform().SetRotationZ(rotationZ);
  try {
    prefab.Build(*root);
  } catch (const std::exception& e) {
    Log::Exception(std::string("Building template \"") + prefab.name() + "\" failed: " + e.what(), "  at Instantiate");
  }
  root->sourcePrefab_ = &prefab;
  World::EndBuild();
  return root;
}

}  // namespace eng
