/*
 * Two maps, one of templates and one of sprites, own what is registered under each path. The Add
 * calls fill or overwrite a slot and the Load calls search without adding, both handing out raw
 * pointers. Such a pointer lasts only while some shared_ptr holds the object, so it may end when
 * its path is registered again or Clear runs.
 */
#include "engine/core/Resources.h"

#include <map>

namespace eng {
namespace {
struct Store {
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::shared_ptr<Prefab>, std::less<>> prefabs;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

const Prefab* Resources::AddPrefab(const std::string& path, Prefab::Builder builder) {
  // The name is the part after the last slash: "Prefabs/Hero/Knight" gives "Knight", and a path
  // without a slash is its own name.
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  return AddPrefab(path, std::make_shared<Prefab>(name, std::move(builder)));
}

const Prefab* Resources::AddPrefab(const std::string& path, std::shared_ptr<Prefab> prefab) {
  auto& slot = S().prefabs[path];
  slot = std::move(prefab);
  return slot.get();
}

const Prefab* Resources::LoadPrefab(std::string_view path) {
  auto it = S().prefabs.find(path);
  return it == S().prefabs.end() ? nullptr : it->second.get();
}

const Sprite* Resources::AddSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
  auto& slot = S().sprites[path];
  slot = std::move(sprite);
  return slot.get();
}

const Sprite* Resources::LoadSprite(std::string_view path) {
  auto it = S().sprites.find(path);
  return it == S().sprites.end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::ListPrefabs(std::string_view prefix) {
  std::vector<std::string> out;
  // The map iterates in key order, which is what sorts the result; an empty prefix matches every
  // path.
  for (auto& [path, p] : S().prefabs)
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

void Resources::Clear() {
  S().prefabs.clear();
  S().sprites.clear();
}

}  // namespace eng
