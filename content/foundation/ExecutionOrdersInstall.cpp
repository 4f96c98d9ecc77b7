// Class execution orders must be known before the first component is added.
#include "content/Registry.h"
#include "game/framework/ExecutionOrders.h"

namespace {
content::Registrar executionOrders("executionorders", 0, [] { game::InstallExecutionOrders(); });
}  // namespace
