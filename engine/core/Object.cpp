#include "engine/core/Object.h"

#include <vector>

#include "engine/core/World.h"

namespace eng {
namespace {
struct Registry {
  std::vector<uint32_t> generations{1};  // by slot: the generation its next object gets
  std::vector<uint32_t> live{0};         // by slot: what Object::live_ shows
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
    index = static_cast<uint32_t>(r.generations.size());
    r.generations.push_back(1);
    r.live.push_back(0);
    live_ = r.live.data();
    liveCount_ = static_cast<uint32_t>(r.live.size());
  }
  r.live[index] = r.generations[index];
  handle_ = {index, r.generations[index]};
  instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
  Registry& r = Reg();
  r.live[handle_.index] = 0;
  // Skips 0 when it wraps, which would read as "never alive" for a handle of that generation.
  if (++r.generations[handle_.index] == 0) r.generations[handle_.index] = 1;
  r.freeList.push_back(handle_.index);
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  Reg().live[handle_.index] = 0;
}

void Object::Destroy(Object* object) {
  if (object && !object->IsDestroyed()) World::ScheduleDestroy(object);
}

}  // namespace eng
