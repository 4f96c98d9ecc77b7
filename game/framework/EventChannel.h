#pragma once
// Event channels: shared assets that carry broadcasts between components that hold no
// reference to each other. A subscription is (receiver, operation); two subscriptions are
// equal when both parts are. The list is replaced as a whole on every change, so a callback
// that subscribes or unsubscribes during a broadcast does not affect that broadcast.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace game {

template <class... Args>
class EventChannel {
 public:
  using Callback = std::function<void(Args...)>;

  virtual ~EventChannel() = default;

  // Subscribes receiver->method; the same pair subscribed twice is called twice.
  template <class R>
  void AddListener(R* receiver, void (R::*method)(Args...)) {
    Add(Make(receiver, method));
  }
  // Removes the last subscription equal to (receiver, method); absent ones change nothing.
  template <class R>
  void RemoveListener(R* receiver, void (R::*method)(Args...)) {
    Remove(Make(receiver, method));
  }
  // Subscribes a free callback under a key; the key (any address) identifies it for removal.
  void AddListener(const void* key, Callback callback) { Add(Make(key, std::move(callback))); }
  void RemoveListener(const void* key) { Remove(Make(key, Callback{})); }

  // Calls every subscription in subscription order. Subscriptions whose receiver is a scene
  // object that has been destroyed are skipped rather than called on freed memory.
  void Broadcast(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    if (!list || list->empty()) return;
    for (const Subscription& s : *list) {
      if (s.objectHandle && !eng::Object::Alive(*s.objectHandle)) continue;
      s.call(args...);
    }
  }

  // Number of subscriptions now in the list.
  size_t ListenerCount() const {
    std::shared_ptr<const List> list = list_.load();
    return list ? list->size() : 0;
  }

 private:
  struct Subscription {
    const void* receiver = nullptr;
    std::type_index methodType = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::optional<eng::Handle> objectHandle;
    Callback call;
    bool operator==(const Subscription& o) const {
      return receiver == o.receiver && methodType == o.methodType && method == o.method;
    }
  };
  using List = std::vector<Subscription>;

  template <class R>
  static Subscription Make(R* receiver, void (R::*method)(Args...)) {
    static_assert(sizeof(method) <= 2 * sizeof(void*));
    Subscription s;
    s.receiver = receiver;
    s.methodType = typeid(method);
    std::memcpy(s.method.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<eng::Object, R>) s.objectHandle = receiver->handle();
    s.call = [receiver, method](Args... a) { (receiver->*method)(a...); };
    return s;
  }
  static Subscription Make(const void* key, Callback callback) {
    Subscription s;
    s.receiver = key;
    s.call = std::move(callback);
    return s;
  }

  // Replaces the whole list, retrying if another change slipped in between.
  template <class Edit>
  void Swap(Edit edit) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(old ? *old : List{});
      if (!edit(*next)) return;
      if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }
  void Add(Subscription s) {
    Swap([&](List& l) {
      l.push_back(s);
      return true;
    });
  }
  void Remove(const Subscription& s) {
    Swap([&](List& l) {
      for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (*it == s) {
          l.erase(std::next(it).base());
          return true;
        }
      return false;
    });
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

// The level has advanced; the battle is lost.
class VoidEventChannel : public EventChannel<> {};

template <class T>
class OneParameterEventChannel : public EventChannel<T> {};
class FloatEventChannel : public OneParameterEventChannel<float> {};
class StringEventChannel : public OneParameterEventChannel<std::string> {};

template <class T1, class T2>
class TwoParametersEventChannel : public EventChannel<T1, T2> {};

template <class T1, class T2, class T3>
class ThreeParametersEventChannel : public EventChannel<T1, T2, T3> {};

}  // namespace game
