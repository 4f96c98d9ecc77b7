#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Transform;

/// A template: a named builder that fills a fresh root object with children, components and
/// their designer values. Identified by address (pools key on it).
class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
  const std::string& name() const { return name_; }
  void Build(GameObject& root) const {
    if (builder_) builder_(root);
  }

 private:
  std::string name_;
  Builder builder_;
};

/// Creates a copy of the template at a world position and z rotation, under parent when given.
/// Awake and OnEnable of its components run after the whole tree is built.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = {}, float rotationZ = 0, Transform* parent = nullptr);

}  // namespace eng
