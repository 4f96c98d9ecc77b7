#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"

namespace eng {

/// Templates and sprites by the paths the game uses ("Prefabs/Hero/...", "Sprites/Card/...").
class Resources {
 public:
  /// Registers a template; the registry keeps it alive. Re-registering a path replaces it.
  static const Prefab* AddPrefab(const std::string& path, Prefab::Builder builder);
  static const Prefab* AddPrefab(const std::string& path, std::shared_ptr<Prefab> prefab);
  /// The template at path, or nullptr (no log; callers say what is missing).
  static const Prefab* LoadPrefab(std::string_view path);
  static const Sprite* AddSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
  static const Sprite* LoadSprite(std::string_view path);
  /// The sprite at path; when there is none, make() paints it and it is registered there.
  /// Callers look it up every time instead of keeping it: the registry may be cleared.
  template <class Make>
  static const Sprite* LoadOrAddSprite(const std::string& path, Make&& make) {
    if (const Sprite* s = LoadSprite(path)) return s;
    return AddSprite(path, make());
  }
  /// Every registered template path that starts with prefix, sorted.
  static std::vector<std::string> ListPrefabs(std::string_view prefix);
  static void Clear();
};

}  // namespace eng
