#include "content/Registry.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Scene.h"

namespace content {
namespace {
struct Entry {
  int order;
  std::string name;
  std::function<void()> fn;
};
std::vector<Entry>& Registrars() {
  static std::vector<Entry> list;
  return list;
}
std::map<std::string, std::vector<Entry>>& Scenes() {
  static std::map<std::string, std::vector<Entry>> scenes;
  return scenes;
}
void SortEntries(std::vector<Entry>& v) {
  std::stable_sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.order, a.name) < std::tie(b.order, b.name);
  });
}
}  // namespace

Registrar::Registrar(std::string name, int order, std::function<void()> install) {
  Registrars().push_back({order, std::move(name), std::move(install)});
}

ScenePart::ScenePart(std::string scene, std::string name, int order, std::function<void()> build) {
  Scenes()[scene].push_back({order, std::move(name), std::move(build)});
}

void RunRegistrars() {
  SortEntries(Registrars());
  for (auto& e : Registrars()) e.fn();
}

void RegisterScenes(const std::vector<std::string>& buildOrder) {
  std::vector<std::string> names = buildOrder;
  for (auto& [name, parts] : Scenes())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  for (const std::string& name : names) {
    auto it = Scenes().find(name);
    if (it == Scenes().end()) continue;
    SortEntries(it->second);
    const std::vector<Entry>* parts = &it->second;
    eng::SceneManager::AddScene(name, [parts] {
      for (const Entry& p : *parts) p.fn();
    });
  }
}

}  // namespace content
