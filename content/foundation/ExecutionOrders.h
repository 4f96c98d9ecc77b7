#pragma once

namespace content {

// Gives every class whose Update does not run at the default order 0 its order (the table is
// ExecutionOrders.cpp). Content installation runs it before any scene is built; tests that
// build a battle screen by hand call it first.
void InstallExecutionOrders();

}  // namespace content
