#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// A scene of the build list: a name, its index and the builder that lays it out.
struct Scene {
  std::string name;
  int buildIndex = -1;
};

/// The build list and scene loading. Loads are deferred to the start of the next frame.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  /// Appends a scene to the build list; returns its build index.
  static int AddScene(std::string name, Builder builder);
  static int sceneCountInBuildSettings();
  /// Build index of a scene name, or -1.
  static int GetBuildIndex(std::string_view name);
  static std::string GetSceneName(int buildIndex);
  /// Requests a load at the start of the next frame; unknown scenes are logged and ignored.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static const Scene& GetActiveScene();
  /// Empties the build list (tests).
  static void Clear();

 private:
  friend class World;
};

}  // namespace eng
