#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonLibrary.h"

namespace eng {
namespace {
// Never destroyed, like the object registry: animations alive at program end are destroyed
// with the other statics and take themselves off this list as they go.
std::vector<SkeletonAnimation*>& Registry() {
  static auto* all = new std::vector<SkeletonAnimation*>;
  return *all;
}
}  // namespace

SkeletonAnimation::SkeletonAnimation() {
  material_->name = "Skeleton";
  Registry().push_back(this);
}

SkeletonAnimation::~SkeletonAnimation() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<SkeletonAnimation*>& SkeletonAnimation::Instances() { return Registry(); }

bool SkeletonAnimation::Initialize(std::string_view name) {
  // name may view skeletonName itself, which the assignment frees: copy it first.
  std::string owned(name);
  skeletonName = owned;
  std::shared_ptr<const SkeletonData> data = SkeletonLibrary::Get(owned);
  SetSkeletonData(data);
  return data != nullptr;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  dataSet_ = true;
  bonesPending_ = slotsPending_ = false;  // they name the old data's animations
  Color tint = skeleton_.color;
  skeleton_ = eng::Skeleton(data);
  skeleton_.color = tint;
  state_.SetData(data);
  if (!initialSkin.empty()) skeleton_.SetSkin(initialSkin);
  if (!initialAnimation.empty()) state_.SetAnimation(0, initialAnimation, loop);
  UpdatePose();
}

void SkeletonAnimation::EnsureData() {
  // Tried once: a missing skeleton is reported at the first use, not every frame.
  if (!dataSet_ && !skeletonName.empty()) Initialize(skeletonName);
}

eng::Skeleton& SkeletonAnimation::Skeleton() {
  EnsureData();
  PoseSlots();
  PoseBones();
  return skeleton_;
}

const eng::Skeleton& SkeletonAnimation::Skeleton() const {
  PoseSlots();
  PoseBones();
  return skeleton_;
}

Color SkeletonAnimation::SkeletonColor() {
  EnsureData();
  return skeleton_.color;
}

void SkeletonAnimation::SetSkeletonColor(Color color) {
  EnsureData();
  skeleton_.color = color;
}

eng::AnimationState& SkeletonAnimation::AnimationState() {
  EnsureData();
  return state_;
}

const std::string& SkeletonAnimation::AnimationName() const {
  static const std::string none;
  const TrackEntry* entry = state_.GetCurrent(0);
  return entry ? entry->AnimationName() : none;
}

void SkeletonAnimation::StartAnimationNamed(std::string_view name) {
  EnsureData();
  state_.SetAnimation(0, name, loop);
}

eng::Material& SkeletonAnimation::DrawnMaterial() const {
  auto it = materialOverrides.find(material_.get());
  return it != materialOverrides.end() && it->second ? *it->second : *material_;
}

void SkeletonAnimation::SetFillColor(Color color) { DrawnMaterial().SetColor(eng::Material::kFillColor, color); }

void SkeletonAnimation::SetFillPhase(float phase) { DrawnMaterial().SetFloat(eng::Material::kFillPhase, phase); }

void SkeletonAnimation::Step(float delta) {
  EnsureData();
  state_.Update(delta * (timeScale > 0 ? timeScale : 0.f));
}

void SkeletonAnimation::Advance(float delta) {
  Step(delta);
  UpdatePose();
}

void SkeletonAnimation::UpdatePose() {
  // Gameplay never reads slots (they only feed drawing), so headless runs seldom pose them.
  if (state_.SlotsCanWait(skeleton_, pending_)) {
    slotsPending_ = true;
  } else {
    PoseSlots();  // the earlier pose first: this one may have to undo it
    state_.ApplySlots(skeleton_, pending_);
  }
  bonesPending_ = true;
}

void SkeletonAnimation::PoseSlots() const {
  if (!slotsPending_) return;
  slotsPending_ = false;
  eng::AnimationState::ApplySlotPoses(skeleton_, pending_);
}

void SkeletonAnimation::PoseBones() const {
  if (!bonesPending_) return;
  bonesPending_ = false;
  eng::AnimationState::ApplyBones(skeleton_, pending_);
  skeleton_.UpdateWorldTransform();
}

Affine2 SkeletonAnimation::SkeletonToWorld() const {
  const Transform& t = transform();
  Vector3 origin = t.TransformPoint({0, 0, 0});
  Vector3 ex = t.TransformPoint({1, 0, 0}) - origin;
  Vector3 ey = t.TransformPoint({0, 1, 0}) - origin;
  return {ex.x, ey.x, ex.y, ey.y, origin.x, origin.y};
}

void SkeletonAnimation::CollectShapes(std::vector<SkeletonShape>& out, bool withTriangles) const {
  const eng::Material& m = DrawnMaterial();
  PoseSlots();
  PoseBones();
  skeleton_.CollectShapes(SkeletonToWorld(), m.FillColor(), m.FillPhase(), out, withTriangles);
}

void SkeletonAnimation::Awake() { EnsureData(); }

void SkeletonAnimation::Update() { Step(Time::deltaTime); }

void SkeletonAnimation::LateUpdate() { UpdatePose(); }

}  // namespace eng
