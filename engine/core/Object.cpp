#include "engine/core/Object.h"

#include <vector>

#include "engine/core/World.h"

namespace eng {
namespace {
struct Slot {
  uint32_t generation = 1;
  bool alive = false;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Handle reads as none
  std::vector<uint32_t> freeList;
  uint64_t nextInstanceId = 1;
};
// Never destroyed: objects still alive when the program ends are destroyed with the other
// statics, in whatever order those go, and each one writes its slot here as it goes.
Registry& Reg() {
  static auto* r = new Registry;
  return *r;
}
}  // namespace

Object::Object() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].alive = true;
  handle_ = {index, r.slots[index].generation};
  instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[handle_.index];
  s.alive = false;
  ++s.generation;
  r.freeList.push_back(handle_.index);
}

bool Object::Alive(Handle h) {
  const Registry& r = Reg();
  if (h.index == 0 || h.index >= r.slots.size()) return false;
  const Slot& s = r.slots[h.index];
  return s.alive && s.generation == h.generation;
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  Reg().slots[handle_.index].alive = false;
}

void Object::Destroy(Object* object) {
  if (object && !object->IsDestroyed()) World::ScheduleDestroy(object);
}

}  // namespace eng
