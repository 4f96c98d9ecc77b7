#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

class Controller_Enemy;

/// Weapon slots of enemy skeletons that carry weapon attachments; the names of the last three
/// are also the slot and attachment names.
enum class EnemyWeapon : int32_t { 无 = 0, 太刀 = 1, 长剑 = 2, 阔刀 = 3 };

/// Bridge between an enemy and its skeleton on the child "New SkeletonAnimation": plays
/// animations on track 0, freezes them, places them on the row's sorting layer, turns the
/// attack event into Controller_Enemy::Event_Attack and flashes the enemy when it is hit.
class EnemySpineAnimation : public eng::Component {
 public:
  eng::Ref<Controller_Enemy> controller_Enemy;
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  float animationSpeed_Spine = 1;
  std::string event_Attack = "Event_Attack";
  std::string event_Skill = "Event_Skill";  // no handler reacts to it
  eng::MaterialPtr flashMat;
  eng::MaterialPtr originalMat;
  eng::Color _myColo = eng::Color::White();  // the flash colour; set on the template

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Plays name on track 0 with the current loop flag (no restart when it already plays).
  void PlayAnimaton(std::string_view name);
  void SetAnimationLoop(bool isLoop);
  /// True when track 0 has an animation that has played to its end at least once.
  bool SpineAnimationIsComplete() const;
  void SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder);
  /// Sets the speed used whenever the enemy is enabled, and the current speed.
  void SetSpineAimationSpeed(float animationSpeed);
  /// Sets only the current animation speed (0 freezes a stunned enemy).
  void SetTimeScale(float timeScale);
  /// Half-way fill towards _myColo for duration seconds of game time; only on an active enemy.
  void FlashWhite(float duration);
  /// Makes the flash material and has the skeleton drawn with it from now on.
  void IntiM();
  void DeactivateAllWeaponSlots();
  void ActivateAllWeaponSlots();
  /// Clears every weapon slot except the one of currentWeapon.
  void DeactivateAllWeaponSlots_WWW(EnemyWeapon currentWeapon);
  /// The skeleton's event handler (public so that tools and tests can raise events by hand).
  void HandleSpineEvent(const std::string& eventName);

  /// The flash's current fill phase (0 when not flashing).
  float FillPhase() const;

 private:
  void SetSkin(const std::string& skinName);
  void SetSlot(const std::string& slotName);
  eng::Routine FlashRoutine(float duration);
  bool loop_ = true;
  int listenerId_ = 0;
};

}  // namespace game
