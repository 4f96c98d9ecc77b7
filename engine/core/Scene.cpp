/*
 * Holds the build list and a copy of the active scene's name and index. LoadScene only validates
 * its argument and passes an index to World; the switch itself happens in scenelist::Activate,
 * which sets the active scene and runs its builder. A scene's build index is its position in the
 * list, so entries are appended and never removed singly.
 */
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneList.h"
#include "engine/core/World.h"

namespace eng {
namespace {
struct SceneEntry {
  Scene scene;
  SceneManager::Builder builder;
};
std::vector<SceneEntry>& List() {
  static std::vector<SceneEntry> list;
  return list;
}
// An empty name with index -1 stands for no active scene.
Scene& Active() {
  static Scene active{"", -1};
  return active;
}
}  // namespace

int SceneManager::AddScene(std::string name, Builder builder) {
  // Taken before the push, so the first scene gets 0 and the index matches the entry's position.
  int index = static_cast<int>(List().size());
  List().push_back({{std::move(name), index}, std::move(builder)});
  return index;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(List().size()); }

int SceneManager::GetBuildIndex(std::string_view name) {
  // Names are not checked for duplicates; the first scene added under a name is the one found.
  for (auto& e : List())
    if (e.scene.name == name) return e.scene.buildIndex;
  return -1;
}

std::string SceneManager::GetSceneName(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  return List()[static_cast<size_t>(buildIndex)].scene.name;
}

bool SceneManager::LoadScene(std::string_view name) {
  int index = GetBuildIndex(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  World::RequestSceneLoad(index);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  World::RequestSceneLoad(buildIndex);
  return true;
}

const Scene& SceneManager::GetActiveScene() { return Active(); }

void SceneManager::Clear() {
  List().clear();
  Active() = Scene{"", -1};
}

namespace scenelist {
void Activate(int buildIndex) {
  // No range check here: the index must come from the current list, as the ones LoadScene passes
  // on do.
  const SceneEntry& e = List()[static_cast<size_t>(buildIndex)];
  // Set before the builder runs, so code in the builder that asks for the active scene gets the
  // new one.
  Active() = e.scene;
  if (e.builder) e.builder();
}
void ResetActive() { Active() = Scene{"", -1}; }
}  // namespace scenelist

}  // namespace eng
