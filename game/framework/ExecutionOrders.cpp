// The one table of classes whose Update does not run at the default order 0.
//
// Format: one line per class, `Set<ClassName>(order);` followed by a comment that says why
// the class must run before (negative) or after (positive) the others. Lower runs first;
// equal orders run in creation order. Include the class's header above. Keep the list short:
// most classes need no order at all.
#include "game/framework/ExecutionOrders.h"

#include "engine/core/Component.h"

namespace game {
namespace {
template <class T>
void Set(int order) {
  eng::ExecutionOrder::Set<T>(order);
}
}  // namespace

void InstallExecutionOrders() {
  // (no entries yet)
}

}  // namespace game
