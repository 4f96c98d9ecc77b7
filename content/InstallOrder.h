#pragma once
#include <span>
#include <string_view>

namespace content {

/// The registrars' names, first to run first (InstallOrder.cpp).
std::span<const std::string_view> RegistrarOrder();
/// The parts of a scene, first to build first; empty for a scene the order does not know.
std::span<const std::string_view> ScenePartOrder(std::string_view scene);
/// The scenes the order lists parts for.
std::span<const std::string_view> OrderedScenes();

}  // namespace content
