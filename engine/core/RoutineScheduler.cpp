#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

RoutineScheduler& RoutineScheduler::Instance() {
  // Never destroyed: objects alive at program end may still stop their routines as they go.
  static auto* scheduler = new RoutineScheduler;
  return *scheduler;
}

// Resumes one routine; returns false once it has finished or failed.
bool RoutineScheduler::Step(Entry& e) {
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

bool RoutineScheduler::Ready(const Entry& e) {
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

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Detach();
  if (!h) return 0;
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
    Log::Warning("A routine could not be started because the object \"" + owner.name() + "\" is inactive");
    h.destroy();
    return 0;
  }
  auto entry = std::make_unique<Entry>();
  entry->id = next_++;
  entry->handle = h;
  entry->owner = &owner;
  entry->object = &owner.gameObject();
  entry->ownerHandle = owner.handle();
  // The list may grow while the routine runs its first step: the entry is held by pointer.
  Entry& e = *entry;
  routines_.push_back(std::move(entry));
  RoutineId id = e.id;
  if (!Step(e)) e.dead = true;
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id) e->dead = true;
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner && e->ownerHandle == owner.handle()) e->dead = true;
}

void RoutineScheduler::StopAllOf(const GameObject& owner) {
  for (auto& e : routines_)
    if (!e->dead && e->object == &owner && e->ownerHandle == e->owner->handle()) e->dead = true;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : routines_) n += e->dead ? 0 : 1;
  return n;
}

void RoutineScheduler::Resume() {
  // By index, over those started before this step: a routine may start others.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = routines_[i].get();
    if (e->dead) continue;
    if (!Object::Alive(e->ownerHandle) || !e->owner->gameObject().activeInHierarchy()) {
      e->dead = true;
      continue;
    }
    if (!Ready(*e)) continue;
    if (!Step(*e)) e->dead = true;
  }
  // Compacted in place, in order; the coroutine frames are freed once the list is whole again.
  finished_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->dead && !routines_[i]->running) {
      finished_.push_back(routines_[i]->handle);
      routines_[i].reset();
      continue;
    }
    if (kept != i) routines_[kept] = std::move(routines_[i]);
    ++kept;
  }
  routines_.resize(kept);
  for (Routine::Handle h : finished_) h.destroy();
  finished_.clear();
}

void RoutineScheduler::Reset() {
  for (auto& e : routines_)
    if (!e->running) e->handle.destroy();
  routines_.clear();
}

}  // namespace eng
