/*
 * Keeps one process-wide map from name to shared skeleton data. The first lookup or listing fills
 * it from the embedded files, and later ones read the map alone until it is cleared. Callers get
 * shared pointers, so data they hold outlives a replacement or a clear.
 */
#include "engine/skeleton/SkeletonLibrary.h"

#include <map>

#include "engine/core/Embedded.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {
namespace {
constexpr std::string_view kFolder = "skeletons/";
constexpr std::string_view kExtension = ".json";

struct LibraryState {
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons;
  bool loaded = false;
};
LibraryState& State() {
  static LibraryState s;
  return s;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

int SkeletonLibrary::LoadAll() {
  LibraryState& s = State();
  // Set before the loop, so a file that fails does not make every later lookup load again.
  s.loaded = true;
  int count = 0;
  for (const std::string& path : Embedded::List(kFolder)) {
    if (!EndsWith(path, kExtension)) continue;
    // Cuts folder and extension: "skeletons/hero/A.json" has 21 characters, and 21 - 10 - 5 leaves
    // the 6 of "hero/A".
    std::string name = path.substr(kFolder.size(), path.size() - kFolder.size() - kExtension.size());
    SkeletonLoadResult result = SkeletonJson::LoadEmbedded(path, name);
    // On a repeated load, a failing file leaves the earlier entry of its name in place.
    if (!result) {
      Log::Error("Skeleton not loaded: " + result.error);
      continue;
    }
    s.skeletons[name] = std::move(result.data);
    ++count;
  }
  return count;
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(std::string_view name) {
  LibraryState& s = State();
  if (!s.loaded) LoadAll();
  auto it = s.skeletons.find(name);
  if (it != s.skeletons.end()) return it->second;
  Log::Error("No skeleton named '" + std::string(name) + "' (expected content/skeletons/" + std::string(name) +
             ".json)");
  return nullptr;
}

bool SkeletonLibrary::Has(std::string_view name) {
  LibraryState& s = State();
  if (!s.loaded) LoadAll();
  return s.skeletons.find(name) != s.skeletons.end();
}

// Ignores null. The loaded flag is left alone, so adding first does not stop the embedded files
// from loading later.
void SkeletonLibrary::Add(std::string name, std::shared_ptr<const SkeletonData> data) {
  if (!data) return;
  State().skeletons[std::move(name)] = std::move(data);
}

std::vector<std::string> SkeletonLibrary::Names() {
  LibraryState& s = State();
  if (!s.loaded) LoadAll();
  std::vector<std::string> out;
  for (const auto& [name, data] : s.skeletons) out.push_back(name);
  return out;
}

void SkeletonLibrary::Clear() {
  State().skeletons.clear();
  State().loaded = false;
}

}  // namespace eng
