#pragma once
#include <functional>
#include <string>
#include <vector>

namespace content {

/// Runs a piece of content set-up (templates, driver hooks, project settings) when content
/// is installed. Declare one at namespace scope in a content source file:
///   static content::Registrar enemies("enemies", [] { ... });
/// and give its name a place in the install order (content/InstallOrder.cpp).
struct Registrar {
  Registrar(std::string name, std::function<void()> install);
};

/// Adds a part to a scene's builder. Parts run in the install order's sequence for their
/// scene after the scene's own objects are cleared, so a later part can find what an
/// earlier one built by name.
struct ScenePart {
  ScenePart(std::string scene, std::string name, std::function<void()> build);
};

/// Runs every registrar once, in the install order (content::Install calls it). One the
/// order does not name runs after the others, with an error.
void RunRegistrars();
/// Registers with the scene manager every scene that has parts, in build order: the scenes
/// named in buildOrder first, then the rest by name. A part the order does not name for its
/// scene runs after the others, with an error.
void RegisterScenes(const std::vector<std::string>& buildOrder);

/// Runs one part of a scene's builder. A part that throws is logged as an exception naming
/// the scene and the part, and the parts after it still run, the testers' on-screen log
/// among them.
void RunScenePart(const std::string& scene, const std::string& part, const std::function<void()>& build);

/// Where the install order and the registrations disagree, one line each: a registrar or
/// scene part the order does not name, or a name in the order that nothing registers.
std::vector<std::string> InstallOrderMismatches();

}  // namespace content
