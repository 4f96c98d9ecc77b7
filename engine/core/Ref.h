#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

/// Weak handle to a scene object or component. Reads as none once the object is destroyed,
/// so a held reference never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), handle_(object ? object->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  /// The object, or nullptr when none or destroyed.
  T* Get() const { return ptr_ && Object::Alive(handle_) ? ptr_ : nullptr; }
  /// Dereferences; throws NullReference when the reference reads as none.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    ptr_ = nullptr;
    handle_ = {};
  }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) throw NullReference("The object of type has been destroyed or was never assigned");
    return p;
  }
  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace eng
