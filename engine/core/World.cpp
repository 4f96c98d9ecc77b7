#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

struct RoutineEntry {
  RoutineId id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  Handle ownerHandle;
  bool dead = false;
  bool running = false;
};

struct State {
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null once freed
  std::vector<Component*> updateList;                // sorted by (order, sequence)
  std::vector<Component*> pendingAdd;                // joins updateList before the next pass
  std::vector<Component*> startQueue;                // not started yet, creation order
  std::vector<Object*> destroyQueue;
  std::vector<Component*> pendingAwake;  // waiting for the build to finish
  std::vector<std::unique_ptr<RoutineEntry>> routines;
  // Live components by their exact class, creation order; a lookup by class scans the
  // classes, not every component.
  std::unordered_map<std::type_index, std::vector<Component*>> byType;
  std::unordered_map<const Component*, std::type_index> typeOf;
  World::Stages stages;
  RoutineId nextRoutine = 1;
  int buildDepth = 0;
  int pendingScene = -1;
  double clock = 0;  // scaled time in double so long runs keep exact waits
  double fixedAccumulator = 0;
  bool compactObjects = false;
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

void MergePending() {
  State& s = S();
  if (s.pendingAdd.empty()) return;
  for (Component* c : s.pendingAdd) {
    if (!c) continue;
    auto at = std::upper_bound(s.updateList.begin(), s.updateList.end(), c,
                               [](const Component* a, const Component* b) { return b && Before(a, b); });
    s.updateList.insert(at, c);
  }
  s.pendingAdd.clear();
}

bool Runnable(const Component* c) {
  return c && c->enabled() && !c->IsDestroyed() && c->gameObject().activeInHierarchy();
}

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
  static constexpr uint8_t kNoFixedUpdate = Component::kNoFixedUpdate;
  static constexpr uint8_t kNoUpdate = Component::kNoUpdate;
  static constexpr uint8_t kNoLateUpdate = Component::kNoLateUpdate;
};

namespace {
void Wake(Component& c) {
  if (c.IsDestroyed()) return;
  if (!ComponentAccess::awoken(c)) {
    ComponentAccess::awoken(c) = true;
    World::Guard("Awake", &c, [&] { c.Awake(); });
  }
  if (c.enabled() && !ComponentAccess::enableCalled(c) && c.gameObject().activeInHierarchy() && !c.IsDestroyed()) {
    ComponentAccess::enableCalled(c) = true;
    World::Guard("OnEnable", &c, [&] { c.OnEnable(); });
  }
}

void Disable(Component& c) {
  if (!ComponentAccess::enableCalled(c)) return;
  ComponentAccess::enableCalled(c) = false;
  World::Guard("OnDisable", &c, [&] { c.OnDisable(); });
}
}  // namespace

World::Stages& World::stages() { return S().stages; }

void World::Guard(const char* hook, const Component* component, const std::function<void()>& fn) {
  try {
    fn();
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
  }
  return g;
}

void World::Register(Component* c, std::type_index type) {
  State& s = S();
  s.byType[type].push_back(c);
  s.typeOf.emplace(c, type);
  s.pendingAdd.push_back(c);
  s.startQueue.push_back(c);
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
  if (S().buildDepth > 0) return;  // the build's end wakes it
  if (enabled)
    Wake(c);
  else
    Disable(c);
}

void World::ObjectActiveChanged(GameObject& root) {
  State& s = S();
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<GameObject*> activated, deactivated;
  for (GameObject* g : subtree) {
    Transform* p = g->transform().parent();
    bool now = g->activeSelf() && (!p || p->gameObject().activeInHierarchy());
    if (now == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = now;
    (now ? activated : deactivated).push_back(g);
  }
  for (GameObject* g : deactivated) {
    StopRoutinesOf(*g);
    for (size_t i = 0; i < g->components_.size(); ++i) Disable(*g->components_[i]);
  }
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
  size_t n = s.startQueue.size();
  std::vector<Component*> waiting;
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.startQueue[i];
    if (!c || c->IsDestroyed()) continue;
    if (!Runnable(c)) {
      waiting.push_back(c);
      continue;
    }
    ComponentAccess::started(*c) = true;
    Guard("Start", c, [&] { c->Start(); });
  }
  // Components created during Start wait for the next frame's Start step.
  for (size_t i = n; i < s.startQueue.size(); ++i) waiting.push_back(s.startQueue[i]);
  s.startQueue.swap(waiting);
}

namespace {
template <class Fn>
void Pass(const char* hook, uint8_t unusedBit, Fn fn) {
  State& s = S();
  MergePending();
  size_t n = s.updateList.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.updateList[i];
    if (!c || (ComponentAccess::unusedHooks(*c) & unusedBit)) continue;
    if (!Runnable(c) || !ComponentAccess::started(*c)) continue;
    World::Guard(hook, c, [&] { fn(*c); });
  }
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

  LoadPendingScene();  // 1
  MergePending();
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
    Pass("FixedUpdate", ComponentAccess::kNoFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    if (s.stages.physicsStep) s.stages.physicsStep();
    Time::inFixedStep = false;
  }
  Time::deltaTime = frameDelta;
  if (s.stages.pointer) s.stages.pointer();                                                  // 4
  Pass("Update", ComponentAccess::kNoUpdate, [](Component& c) { c.Update(); });              // 5
  ResumeRoutines();                                                                          // 6
  Pass("LateUpdate", ComponentAccess::kNoLateUpdate, [](Component& c) { c.LateUpdate(); });  // 7
  if (s.stages.render) s.stages.render();                                                    // 8
  DestroyPending();                                                                          // 9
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
      Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    };
    for (GameObject* g : deadObjects) {
      StopRoutinesOf(*g);
      for (size_t i = 0; i < g->components_.size(); ++i) finish(*g->components_[i]);
    }
    for (Component* c : deadComponents) finish(*c);

    // Components about to be freed leave every list in one pass per list.
    std::unordered_set<const Component*> gone;
    auto forget = [&](Component* c) {
      gone.insert(c);
      if (auto t = s.typeOf.find(c); t != s.typeOf.end()) {
        std::erase(s.byType[t->second], c);
        s.typeOf.erase(t);
      }
    };
    for (Component* c : deadComponents) forget(c);
    for (GameObject* g : deadObjects)
      for (auto& c : g->components_) forget(c.get());
    if (!gone.empty()) {
      auto isGone = [&](Component* c) { return c && gone.count(c) > 0; };
      std::erase_if(s.updateList, isGone);
      std::erase_if(s.pendingAdd, isGone);
      std::erase_if(s.startQueue, isGone);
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
      for (Transform* child : g->transform_->children_) child->parent_ = nullptr;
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
  std::erase(s.startQueue, nullptr);
  std::erase(s.pendingAdd, nullptr);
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

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::Seconds;
  resumeAt = Time::time + w.seconds;
  suspendedFrame = Time::frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
  wait = WaitKind::NextFrame;
  suspendedFrame = Time::frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  until = std::move(w.predicate);
  suspendedFrame = Time::frameCount;
  return {};
}

namespace {
// Resumes one routine; returns false once it has finished or failed.
bool Step(RoutineEntry& e) {
  e.running = true;
  e.handle.promise().wait = Routine::WaitKind::None;
  e.handle.resume();
  e.running = false;
  auto& p = e.handle.promise();
  if (p.error) {
    std::exception_ptr error = p.error;
    p.error = nullptr;
    World::Guard("routine", Object::Alive(e.ownerHandle) ? e.owner : nullptr, [&] { std::rethrow_exception(error); });
    return false;
  }
  return !e.handle.done();
}

bool Ready(const RoutineEntry& e) {
  const auto& p = e.handle.promise();
  switch (p.wait) {
    case Routine::WaitKind::NextFrame:
      return Time::frameCount > p.suspendedFrame;
    case Routine::WaitKind::Seconds:
      return Time::frameCount > p.suspendedFrame && Time::time >= p.resumeAt - 1e-5f;
    case Routine::WaitKind::Until:
      return Time::frameCount > p.suspendedFrame && (!p.until || p.until());
    case Routine::WaitKind::None:
      return true;
  }
  return true;
}
}  // namespace

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  State& s = S();
  Routine::Handle h = routine.Detach();
  if (!h) return 0;
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
    Log::Warning("A routine could not be started because the object \"" + owner.name() + "\" is inactive");
    h.destroy();
    return 0;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = s.nextRoutine++;
  entry->handle = h;
  entry->owner = &owner;
  entry->ownerHandle = owner.handle();
  RoutineEntry& e = *entry;
  s.routines.push_back(std::move(entry));
  RoutineId id = e.id;
  if (!Step(e)) e.dead = true;
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& e : S().routines)
    if (e->id == id) e->dead = true;
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& e : S().routines)
    if (e->owner == &owner && e->ownerHandle == owner.handle()) e->dead = true;
}

void World::StopRoutinesOf(const GameObject& owner) {
  for (auto& e : S().routines)
    if (!e->dead && e->owner && &e->owner->gameObject() == &owner && e->ownerHandle == e->owner->handle())
      e->dead = true;
}

size_t World::RoutineCount() {
  size_t n = 0;
  for (auto& e : S().routines) n += e->dead ? 0 : 1;
  return n;
}

void World::ResumeRoutines() {
  State& s = S();
  size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = s.routines[i].get();
    if (e->dead) continue;
    if (!Object::Alive(e->ownerHandle) || !e->owner->gameObject().activeInHierarchy()) {
      e->dead = true;
      continue;
    }
    if (!Ready(*e)) continue;
    if (!Step(*e)) e->dead = true;
  }
  std::vector<std::unique_ptr<RoutineEntry>> keep;
  keep.reserve(s.routines.size());
  for (auto& e : s.routines) {
    if (e->dead && !e->running) {
      e->handle.destroy();
    } else {
      keep.push_back(std::move(e));
    }
  }
  s.routines.swap(keep);
}

// ---- queries ----

std::vector<const std::vector<Component*>*> World::ListsOfTypes(const std::function<bool(Component*)>& isA) {
  std::vector<const std::vector<Component*>*> out;
  for (auto& [type, list] : S().byType)
    if (!list.empty() && isA(list.front())) out.push_back(&list);
  return out;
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
  MergePending();
  return S().updateList;
}

size_t World::ObjectCount() { return AllObjects().size(); }

void World::Reset() {
  State& s = S();
  for (auto& g : s.objects)
    if (g && !g->IsDestroyed() && !g->transform().parent()) ScheduleDestroy(g.get());
  DestroyPending();
  for (auto& e : s.routines)
    if (!e->running) e->handle.destroy();
  s.routines.clear();
  s.objects.clear();
  s.byType.clear();
  s.typeOf.clear();
  s.updateList.clear();
  s.pendingAdd.clear();
  s.startQueue.clear();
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
