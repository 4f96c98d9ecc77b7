#pragma once

namespace content {

/// Registers everything the game is made of: embedded data, templates, scenes, driver hooks.
/// Safe to call more than once.
void Install();

}  // namespace content
