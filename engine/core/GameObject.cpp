/*
 * Implements object creation, activation, component attachment, destruction marks and lookups.
 * World creates the objects, registers their components and handles activity changes, while this
 * code keeps each object's own state. Subtree walks and destruction follow the children of the
 * object's Transform, so that must be attached first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::NewObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  activeSelf_ = active;
  World::ObjectActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
  Component* c = component.get();
  // These fields are filled in before World::Register, so the component already knows its object
  // when it is registered.
  c->gameObject_ = this;
  c->transform_ = transform_;
  c->classNumber_ = Component::ClassNumber(type);
  c->executionOrder_ = ExecutionOrder::Get(type);
  c->objectActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  if (auto* t = dynamic_cast<Transform*>(c)) {
    transform_ = t;
    // Components attached before the transform get their pointer now; later ones copy it above.
    for (auto& each : components_) each->transform_ = t;
    return;  // transforms take no part in the frame's hooks
  }
  World::Register(c, type);
}

GameObject* GameObject::ParentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::VisitSubtree(bool includeInactive, const std::function<void(const GameObject&)>& visit) const {
  // An inactive or destroyed object ends the walk for its whole branch.
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
  visit(*this);
  for (Transform* c : transform_->children()) c->gameObject().VisitSubtree(includeInactive, visit);
}

void GameObject::MarkDestroyed() {
  Object::MarkDestroyed();
  for (auto& c : components_) c->MarkDestroyed();
  // Children already destroyed are skipped, so their subtrees are not marked again.
  for (Transform* child : transform_->children())
    if (!child->gameObject().IsDestroyed()) child->gameObject().MarkDestroyed();
}

GameObject* GameObject::Find(std::string_view n) {
  return World::FindObject([&](GameObject& g) { return g.activeInHierarchy_ && g.name == n; });
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  return World::FindObject([&](GameObject& g) { return g.activeInHierarchy_ && g.tag == t; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  World::FindObject([&](GameObject& g) {
    if (g.activeInHierarchy_ && g.tag == t) out.push_back(&g);
    // Never reporting a match keeps the search going through all objects.
    return false;
  });
  return out;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the topmost ancestor, so marking a child keeps its whole tree.
  GameObject* root = object;
  while (root->ParentObject()) root = root->ParentObject();
  root->persistent_ = true;
}

}  // namespace eng
