#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A scene component with one globally reachable instance: the most recently created one.
// The registration is a weak handle, so once the scene ends Instance() reads as none.
// A deriving class that needs its own Awake must call Singleton<T>::Awake() first.
template <class T>
class Singleton : public eng::Component {
 public:
  // The registered instance, or nullptr before any was created (or after it was destroyed).
  static T* Instance() { return instance_.Get(); }

 protected:
  void Awake() override { instance_ = static_cast<T*>(this); }

 private:
  static inline eng::Ref<T> instance_;
};

// Like Singleton, with a static getter operation instead of a property.
template <class T>
class MonoSingleton : public eng::Component {
 public:
  static T* GetInstance() { return instance.Get(); }
  void Awake() override { instance = static_cast<T*>(this); }

 private:
  static inline eng::Ref<T> instance;
};

// A component created once that survives every later scene load: the first instance wins,
// and a copy met later (a scene that carries its own) destroys its object at the end of the
// frame in which it was created.
template <class T>
class PersistentSingleton : public eng::Component {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  void Awake() override {
    if (!instance_)
      instance_ = static_cast<T*>(this);
    else if (instance_.Get() != static_cast<T*>(this))
      eng::Object::Destroy(&gameObject());
    eng::GameObject::DontDestroyOnLoad(&gameObject());
  }
  // True when this component is the registered instance (a doomed copy is not).
  bool IsInstance() const { return instance_.Get() == static_cast<const T*>(this); }

 private:
  static inline eng::Ref<T> instance_;
};

}  // namespace game
