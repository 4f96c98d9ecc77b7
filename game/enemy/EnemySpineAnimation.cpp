/*
 * Drives an enemy's skeleton for the rest of the enemy code. Awake finds the controller and
 * skeleton and builds the flash material, so it has to run before the other calls can have an
 * effect; OnEnable and OnDisable then attach and detach the animation event listener. An event
 * named event_Attack travels from the skeleton through HandleSpineEvent to the controller. Methods
 * that touch the skeleton resolve its Ref first and skip that work when there is none.
 */
#include "game/enemy/EnemySpineAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemy/Controller_Enemy.h"

namespace game {

namespace {
// The order matters: index i belongs to the EnemyWeapon value i + 1, which
// DeactivateAllWeaponSlots_WWW relies on.
constexpr const char* kWeaponSlots[] = {"太刀", "长剑", "阔刀"};
constexpr float kFlashPhase = 0.5f;
}  // namespace

void EnemySpineAnimation::Awake() {
  controller_Enemy = GetComponent<Controller_Enemy>();
  if (eng::Transform* child = transform().Find("New SkeletonAnimation"))
    skeletonAnimation = child->gameObject().GetComponent<eng::SkeletonAnimation>();
  if (!skeletonAnimation)
    eng::Log::Warning("EnemySpineAnimation on '" + gameObject().name +
                      "' has no skeleton on its child 'New SkeletonAnimation'");
  IntiM();
}

void EnemySpineAnimation::IntiM() {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  originalMat = skeleton->Material();
  // The enemy gets a material of its own, so raising the fill phase does not tint other skeletons
  // drawn with originalMat.
  flashMat = std::make_shared<eng::Material>();
  flashMat->name = "Flash";
  flashMat->CopyPropertiesFrom(*originalMat);
  flashMat->SetColor(eng::Material::kFillColor, _myColo);
  // At phase 0 the fill colour does not show, so the override can stay in place and a flash only
  // has to change this number.
  flashMat->SetFloat(eng::Material::kFillPhase, 0);
  skeleton->materialOverrides[originalMat.get()] = flashMat;
}

void EnemySpineAnimation::OnEnable() {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  // The listener holds a Ref instead of a bare this, so an event that arrives after the component
  // is gone is ignored.
  eng::Ref<EnemySpineAnimation> self(this);
  listenerId_ = skeleton->AnimationState().AddEventListener([self](const eng::TrackEntry&, const eng::Event& e) {
    if (EnemySpineAnimation* me = self.Get()) me->HandleSpineEvent(e.name);
  });
  // Restores the stored speed, which also ends a freeze made through SetTimeScale before the enemy
  // was disabled.
  skeleton->timeScale = animationSpeed_Spine;
  // The colour may be set on the template after creation; the flash always uses the latest.
  if (flashMat) flashMat->SetColor(eng::Material::kFillColor, _myColo);
}

void EnemySpineAnimation::OnDisable() {
  if (eng::SkeletonAnimation* skeleton = skeletonAnimation.Get())
    if (listenerId_) skeleton->AnimationState().RemoveEventListener(listenerId_);
  // Zero means no listener is attached, so a repeated disable does not remove the same id again.
  listenerId_ = 0;
}

void EnemySpineAnimation::HandleSpineEvent(const std::string& eventName) {
  if (eventName != event_Attack) return;
  if (Controller_Enemy* c = controller_Enemy.Get()) c->Event_Attack();
}

void EnemySpineAnimation::PlayAnimaton(std::string_view name) {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  // The loop flag goes in before the name so that the new animation starts with it.
  skeleton->loop = loop_;
  skeleton->SetAnimationName(name);
}

void EnemySpineAnimation::SetAnimationLoop(bool isLoop) {
  // Kept as well as applied, because PlayAnimaton writes loop_ back to the skeleton on every call.
  loop_ = isLoop;
  if (eng::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->loop = isLoop;
}

bool EnemySpineAnimation::SpineAnimationIsComplete() const {
  const eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return false;
  return skeleton->AnimationState().IsComplete(0);
}

void EnemySpineAnimation::SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder) {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  skeleton->sortingLayerName = sortingLayer;
  skeleton->sortingOrder = sortingOrder;
}

void EnemySpineAnimation::SetSpineAimationSpeed(float animationSpeed) {
  // Stored for OnEnable. With a speed of 1.5, SetTimeScale(0) freezes the enemy but leaves 1.5
  // here, ready for the next enable.
  animationSpeed_Spine = animationSpeed;
  SetTimeScale(animationSpeed);
}

void EnemySpineAnimation::SetTimeScale(float timeScale) {
  if (eng::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->timeScale = timeScale;
}

void EnemySpineAnimation::FlashWhite(float duration) {
  // flashMat is null when Awake found no skeleton, so this test also covers the unchecked accesses
  // in FlashRoutine.
  if (!gameObject().activeSelf() || !flashMat) return;
  StartRoutine(FlashRoutine(duration));
}

eng::Routine EnemySpineAnimation::FlashRoutine(float duration) {
  flashMat->SetFloat(eng::Material::kFillPhase, kFlashPhase);
  co_await eng::WaitForSeconds{duration};
  flashMat->SetFloat(eng::Material::kFillPhase, 0);
}

float EnemySpineAnimation::FillPhase() const { return flashMat ? flashMat->GetFloat(eng::Material::kFillPhase) : 0.f; }

void EnemySpineAnimation::SetSkin(const std::string& skinName) {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  skeleton->Skeleton().SetSkin(skinName);
  skeleton->Skeleton().SetSlotsToSetupPose();
}

void EnemySpineAnimation::SetSlot(const std::string& slotName) {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton || !skeleton->Skeleton().FindSlot(slotName)) {
    eng::Log::Warning("未找到名为 '" + slotName + "' 的插槽！");
    return;
  }
  skeleton->Skeleton().SetAttachment(slotName, slotName);
}

void EnemySpineAnimation::DeactivateAllWeaponSlots() {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  // Slots this skeleton lacks are passed over silently, whereas SetSlot logs a warning for them.
  for (const char* slot : kWeaponSlots)
    if (skeleton->Skeleton().FindSlot(slot)) skeleton->Skeleton().SetAttachment(slot, "");
}

void EnemySpineAnimation::ActivateAllWeaponSlots() {
  for (const char* slot : kWeaponSlots) SetSlot(slot);
}

void EnemySpineAnimation::DeactivateAllWeaponSlots_WWW(EnemyWeapon currentWeapon) {
  eng::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  const int current = static_cast<int>(currentWeapon);
  for (int i = 0; i < 3; ++i) {
    // For 长剑 (2), i = 1 is kept while 0 and 2 are cleared; 无 (0) matches no index, so all three
    // are cleared.
    if (i + 1 == current) continue;
    if (skeleton->Skeleton().FindSlot(kWeaponSlots[i])) skeleton->Skeleton().SetAttachment(kWeaponSlots[i], "");
  }
}

}  // namespace game
