#pragma once
#include <functional>
#include <string>

namespace content {

/// Runs a piece of content set-up (templates, driver hooks, scene parts) when content is
/// installed. Declare one at namespace scope in a content source file:
///   static content::Registrar enemies("enemies", 20, [] { ... });
/// Lower orders run first; equal orders run by name.
struct Registrar {
  Registrar(std::string name, int order, std::function<void()> install);
};

/// Adds a part to a scene's builder. Parts run in order (then by name) after the scene's
/// own objects are cleared, so a later part can find what an earlier one built by name.
struct ScenePart {
  ScenePart(std::string scene, std::string name, int order, std::function<void()> build);
};

/// Runs every registrar once (content::Install calls it).
void RunRegistrars();
/// Registers with the scene manager every scene that has parts, in build order: the scenes
/// named in buildOrder first, then the rest by name.
void RegisterScenes(const std::vector<std::string>& buildOrder);

}  // namespace content
