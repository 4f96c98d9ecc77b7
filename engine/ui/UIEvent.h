#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// A list of listeners that a widget calls when something happens (a click, a new value).
/// Listeners are named by the id AddListener returns, so they can be removed again; a
/// listener may add or remove listeners while it runs (the call uses a snapshot).
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns its id for RemoveListener.
  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  /// Removes the listener with this id (unknown ids are ignored).
  void RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; }),
                     listeners_.end());
  }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Calls every listener in the order they were added.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
