/*
 * Local position, z rotation and scale are the stored truth; world values are worked out through
 * the parents when asked for and kept until something above or here changes. Local setters end in
 * Changed, which first drops the kept values of the whole subtree and then tells its watchers. Two
 * summaries on each transform, keptBelow_ and watchedBelow_, let those walks skip branches with
 * nothing to do, so every change to the tree or the watchers must keep them right.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {
namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  // Positive angles turn x towards y: 90 degrees takes (1, 0) to about (0, 1). z is left alone.
  float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Bit for bit: a write of the value already there changes nothing (and -0 is not 0).
bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
}  // namespace

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Read while the old parent is still in place; after the switch these would give values under
  // the new one.
  Vector3 world = position();
  float worldRot = rotationZ();
  Vector3 worldScale = lossyScale();
  // Counts the watchers on this transform and everything below it. The old ancestors lose that
  // number and the new ones gain it, or Notify would skip watched branches.
  const auto watched = static_cast<int>(watchedBelow_);
  if (parent_) {
    parent_->CountWatchers(-watched);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  Forget();  // every world value below was worked out under the old parent
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->CountWatchers(watched);
  }
  if (worldPositionStays) {
    SetPosition(world);
    SetRotationZ(worldRot);
    // Divides the parent's scale out per axis: a world scale of 2 under a parent scale of 4
    // becomes 0.5 locally. Where the parent's axis is 0 no local value can restore the world
    // scale, so the world value itself is stored.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  // Needed even after the setters above: localScale_ was written directly, and without
  // worldPositionStays no setter has run at all.
  Changed();
  World::ObjectActiveChanged(gameObject());
}

void Transform::SetLocalPosition(Vector3 position) {
  if (Same(position, localPosition_)) return;
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalRotationZ(float degrees) {
  if (Same(degrees, localRotationZ_)) return;
  localRotationZ_ = degrees;
  Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (Same(scale, localScale_)) return;
  localScale_ = scale;
  Changed();
}

// A watcher added twice is called twice and needs two removals, since RemoveWatcher takes out one
// entry.
void Transform::AddWatcher(Component& watcher) {
  watchers_.push_back(&watcher);
  CountWatchers(1);
}

void Transform::RemoveWatcher(Component& watcher) {
  auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
  // Leaves before the count is touched, so removing an unknown watcher cannot unbalance
  // watchedBelow_.
  if (it == watchers_.end()) return;
  watchers_.erase(it);
  CountWatchers(-1);
}

// Applies delta here and on every ancestor, so each transform holds the total for its own subtree.
void Transform::CountWatchers(int delta) {
  for (Transform* t = this; t; t = t->parent_)
    t->watchedBelow_ = static_cast<uint32_t>(static_cast<int>(t->watchedBelow_) + delta);
}

void Transform::Changed() {
  // All forgotten first: a watcher may read any transform of the subtree.
  Forget();
  Notify();
}

void Transform::Forget() {
  // A clear flag means nothing is kept here or anywhere below, so the whole branch can be skipped.
  // Repeated moves with no reads between them stop here at once.
  if (!keptBelow_) return;
  keptBelow_ = false;
  kept_ = 0;
  for (Transform* child : children_) child->Forget();
}

void Transform::Notify() {
  if (watchedBelow_ == 0) return;
  for (Component* w : watchers_) w->OnTransformChanged();
  for (Transform* child : children_)
    if (child->watchedBelow_ > 0) child->Notify();
}

// Marks a value as kept and flags the path to the root so that Forget can find it. The climb stops
// at the first flagged transform, because the ancestors of a flagged one are flagged already.
void Transform::Keep(uint8_t bit) const {
  kept_ |= bit;
  for (const Transform* t = this; t && !t->keptBelow_; t = t->parent_) t->keptBelow_ = true;
}

// Goes through parent_ unchecked, so it is only for a transform that has a parent; the same holds
// for WorkOutRotation and WorkOutScale.
Vector3 Transform::WorkOutPosition() const {
  worldPosition_ = parent_->TransformPoint(localPosition_);
  Keep(kPosition);
  return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  // Setting the same world position again skips the inverse transform. Forget clears kLastSet, so
  // a move of this transform or an ancestor ends the shortcut.
  if ((kept_ & kLastSet) && Same(world, lastSetWorld_)) return;
  SetLocalPosition(parent_->InverseTransformPoint(world));
  // Recorded after SetLocalPosition, whose Changed may clear the kept bits and would wipe this
  // one.
  lastSetWorld_ = world;
  Keep(kLastSet);
}

float Transform::WorkOutRotation() const {
  // A plain sum that is not wrapped: 350 under a parent at 20 gives 370.
  worldRotation_ = parent_->rotationZ() + localRotationZ_;
  Keep(kRotation);
  return worldRotation_;
}

void Transform::SetRotationZ(float worldDegrees) {
  SetLocalRotationZ(parent_ ? worldDegrees - parent_->rotationZ() : worldDegrees);
}

Vector3 Transform::WorkOutScale() const {
  // Multiplied axis by axis, with rotations between the levels left out.
  worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
  Keep(kScale);
  return worldScale_;
}

// Gets both values in one climb, without reading or filling the kept ones.
void Transform::WorldPositionAndScale(Vector3& pos, Vector3& scale) const {
  // The same steps as TransformPoint up the chain, with the scales multiplied on the way.
  pos = localPosition_;
  scale = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) {
    // A local x of 1 under an unrotated root at x 10 with scale 2 becomes 12, and the scale 2.
    pos = Rotate(Vector3::Scale(pos, t->localScale_), t->localRotationZ_) + t->localPosition_;
    scale = Vector3::Scale(t->localScale_, scale);
  }
}

void Transform::Translate(Vector3 delta, Space space) {
  // Only the direction follows this transform; scale is not applied, so a delta of length 1 still
  // moves 1 world unit.
  if (space == Space::Self) delta = Rotate(delta, rotationZ());
  SetPosition(position() + delta);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then offset, and only then the parent's turn; InverseTransformPoint
  // undoes exactly this order.
  Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotationZ_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Ancestors are undone first, from the root down, then this transform's offset, rotation and
  // scale. With this one at x 10 and scale 2, unrotated and without a parent, world x 14 gives 2.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotationZ_);
  // A division by one gives its dividend back exactly: most objects are not scaled, and the
  // divisions cost more than the rest of this.
  if (localScale_.x == 1 && localScale_.y == 1 && localScale_.z == 1) return p;
  // An axis scaled to 0 has no inverse; 0 is returned for it instead of an infinity or NaN.
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0,
          localScale_.z != 0 ? p.z / localScale_.z : 0};
}

Vector2 Transform::right() const {
  float r = rotationZ() * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}

// Follows child names separated by slashes, one level per part. The first child of that name not
// yet destroyed is taken and there is no going back, so a later sibling with the same name is not
// searched. A trailing slash is ignored, and an empty path gives nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (!c->IsDestroyed() && c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself, and a null other gives false. SetParent relies on the
// climb to refuse a parent from its own subtree.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace eng
