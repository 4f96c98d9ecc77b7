// The one table of classes whose Update does not run at the default order 0: a project
// setting, like the sorting layers and the physics layer matrix beside it.
//
// Format: one line per class, `Set<ClassName>(order);` followed by a comment that says why
// the class must run before (negative) or after (positive) the others. Lower runs first;
// equal orders run in creation order. Include the class's header above. Keep the list short:
// most classes need no order at all.
#include "content/foundation/ExecutionOrders.h"

#include "content/Registry.h"
#include "engine/core/Component.h"
#include "game/placement/RemoveHero.h"
#include "game/placement/SelectHero.h"

namespace content {
namespace {
template <class T>
void Set(int order) {
  eng::ExecutionOrder::Set<T>(order);
}
}  // namespace

void InstallExecutionOrders() {
  // The drag preview and the removal tool clear the selection and hide on a release; every
  // cell, every hero's weapon-card drop and every hero's removal check must see them as they
  // were before that release, so both tools update after all of those (which run at 0).
  Set<game::SelectHero>(100);
  Set<game::RemoveHero>(100);
}

namespace {
// Orders must be known before the first component is added.
Registrar executionOrders("executionorders", [] { InstallExecutionOrders(); });
}  // namespace

}  // namespace content
