#pragma once

namespace game {

// Registers the execution order of every class whose order is not 0 (ExecutionOrders.cpp).
// Content installation calls it before any scene is built.
void InstallExecutionOrders();

}  // namespace game
