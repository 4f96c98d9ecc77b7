/*
 * Keeps one program-wide ordered list of unique layer names, in which a name's index is its
 * drawing position. SetLayers, Merge and Reset edit the list and each leaves "Default" in it,
 * which IndexOf relies on for unknown names.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct State {
  std::vector<std::string> names{SortingLayer::kDefault};
  std::set<std::string, std::less<>> reported;
};
State& S() {
  static State s;
  return s;
}

int Find(std::string_view name) {
  const auto& names = S().names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  State& s = S();
  s.names.clear();
  for (const std::string& n : names)
    if (std::find(s.names.begin(), s.names.end(), n) == s.names.end()) s.names.push_back(n);
  if (Find(kDefault) < 0) s.names.insert(s.names.begin(), kDefault);
  // A name warned about under the old list may be reported again.
  s.reported.clear();
}

void SortingLayer::Merge(const std::vector<std::string>& names) {
  State& s = S();
  int previous = -1;
  for (const std::string& n : names) {
    int at = Find(n);
    if (at < 0) {
      // Merging {Back, Default, Fx} into {Default, UI} puts Back at 0 and Fx at 2, giving {Back,
      // Default, Fx, UI}.
      at = previous + 1;
      s.names.insert(s.names.begin() + at, n);
    }
    previous = at;
  }
}

const std::vector<std::string>& SortingLayer::layers() { return S().names; }

bool SortingLayer::Exists(std::string_view name) { return Find(name) >= 0; }

int SortingLayer::IndexOf(std::string_view name) {
  int at = Find(name);
  if (at >= 0) return at;
  State& s = S();
  // The insert succeeds only for a name not yet reported.
  if (s.reported.insert(std::string(name)).second)
    Log::Warning("Sorting layer \"" + std::string(name) + "\" does not exist; drawing on \"Default\"");
  return Find(kDefault);
}

void SortingLayer::Reset() {
  S().names = {kDefault};
  S().reported.clear();
}

}  // namespace eng
