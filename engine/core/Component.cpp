/*
 * Passes name, tag and routine calls on to the game object or World, and keeps two process-wide
 * tables keyed by exact class: class numbers and execution orders.
 */
#include "engine/core/Component.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool enabled) {
  // Setting the current value again stops here, so World hears only of real changes, after the
  // flag already holds the new value.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::ComponentEnabledChanged(*this, enabled);
}

RoutineId Component::StartRoutine(Routine routine) { return World::StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { World::StopRoutine(id); }
void Component::StopAllRoutines() { World::StopRoutinesOf(*this); }

namespace {
std::unordered_map<std::type_index, int>& Orders() {
  static std::unordered_map<std::type_index, int> orders;
  return orders;
}
}  // namespace

uint32_t Component::ClassNumber(std::type_index type) {
  static auto* numbers = new std::unordered_map<std::type_index, uint32_t>;
  // The size is read before inserting, so new classes get 0, 1, 2 and so on, dense enough to index
  // the vectors in Is().
  return numbers->try_emplace(type, static_cast<uint32_t>(numbers->size())).first->second;
}

void ExecutionOrder::Set(std::type_index type, int order) { Orders()[type] = order; }
int ExecutionOrder::Get(std::type_index type) {
  // Uses find, since operator[] would add an entry for every class asked about.
  auto it = Orders().find(type);
  return it == Orders().end() ? 0 : it->second;
}

}  // namespace eng
