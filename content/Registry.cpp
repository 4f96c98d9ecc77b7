/*
 * Gathers named set-up functions while static objects are constructed, then runs them in the
 * sequence the install order gives. Registrar and ScenePart objects only append to two shared
 * lists; nothing is sorted or run until RunRegistrars and RegisterScenes are called. Registrars
 * run at once, while scene parts are wrapped in a builder handed to the scene manager. A separate
 * check compares the lists with the order in both directions.
 */
#include "content/Registry.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string_view>
#include <tuple>

#include "content/InstallOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace content {
namespace {
struct Entry {
  std::string name;
  std::function<void()> fn;
};
// A function-local static is built on first use, so a Registrar in another source file can add to
// it whatever order the files' statics are initialized in.
std::vector<Entry>& Registrars() {
  static std::vector<Entry> list;
  return list;
}
std::map<std::string, std::vector<Entry>>& Scenes() {
  static std::map<std::string, std::vector<Entry>> scenes;
  return scenes;
}

// A missing name yields order.size(), one past the last real place, which both marks it as unknown
// and sorts it last.
size_t PlaceIn(std::span<const std::string_view> order, const std::string& name) {
  return static_cast<size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

// In the order's sequence; names it lacks go last, by name, and are reported.
void Sort(std::vector<Entry>& v, std::span<const std::string_view> order, const std::string& what) {
  for (const Entry& e : v)
    if (PlaceIn(order, e.name) == order.size())
      eng::Log::Error("content: " + what + " '" + e.name +
                      "' has no place in the install order (content/InstallOrder.cpp); it runs last");
  // Unknown names tie on place, so the name decides between them and the result does not hang on
  // static initialization order across files. Entries with equal names keep their registration
  // order.
  std::stable_sort(v.begin(), v.end(), [&](const Entry& a, const Entry& b) {
    return std::forward_as_tuple(PlaceIn(order, a.name), a.name) <
           std::forward_as_tuple(PlaceIn(order, b.name), b.name);
  });
}

void Compare(std::span<const std::string_view> order, const std::vector<Entry>& registered, const std::string& what,
             std::vector<std::string>& out) {
  for (const Entry& e : registered)
    if (PlaceIn(order, e.name) == order.size()) out.push_back(what + " '" + e.name + "' is not in the install order");
  for (std::string_view name : order)
    if (std::none_of(registered.begin(), registered.end(), [&](const Entry& e) { return e.name == name; }))
      out.push_back(what + " '" + std::string(name) + "' is in the install order but nothing registers it");
}
}  // namespace

Registrar::Registrar(std::string name, std::function<void()> install) {
  Registrars().push_back({std::move(name), std::move(install)});
}

ScenePart::ScenePart(std::string scene, std::string name, std::function<void()> build) {
  Scenes()[scene].push_back({std::move(name), std::move(build)});
}

void RunRegistrars() {
  Sort(Registrars(), RegistrarOrder(), "registrar");
  // A registrar must not construct another Registrar, since growing the list would invalidate this
  // loop.
  for (auto& e : Registrars()) e.fn();
}

void RegisterScenes(const std::vector<std::string>& buildOrder) {
  std::vector<std::string> names = buildOrder;
  for (auto& [name, parts] : Scenes())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  for (const std::string& name : names) {
    auto it = Scenes().find(name);
    // A scene without parts is skipped, so those after it move up one place.
    if (it == Scenes().end()) continue;
    Sort(it->second, ScenePartOrder(name), name + " scene part");
    // Map nodes do not move, so this pointer outlives the call and the builder reads the list
    // afresh each time it runs.
    const std::vector<Entry>* parts = &it->second;
    eng::SceneManager::AddScene(name, [name, parts] {
      for (const Entry& p : *parts) RunScenePart(name, p.name, p.fn);
    });
  }
}

void RunScenePart(const std::string& scene, const std::string& part, const std::function<void()>& build) {
  const std::string where = "  at building scene \"" + scene + "\", part \"" + part + "\"";
  try {
    // Whatever the part built before throwing is not undone here.
    build();
  } catch (const std::exception& e) {
    eng::Log::Exception("Scene \"" + scene + "\": part \"" + part + "\" failed: " + e.what(), where);
  } catch (...) {
    eng::Log::Exception("Scene \"" + scene + "\": part \"" + part + "\" failed: unknown exception", where);
  }
}

std::vector<std::string> InstallOrderMismatches() {
  std::vector<std::string> out;
  Compare(RegistrarOrder(), Registrars(), "registrar", out);
  for (const auto& [scene, parts] : Scenes()) Compare(ScenePartOrder(scene), parts, scene + " scene part", out);
  for (std::string_view scene : OrderedScenes())
    if (!Scenes().count(std::string(scene)))
      out.push_back("scene '" + std::string(scene) + "' is in the install order but has no parts");
  return out;
}

}  // namespace content
