#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "game/champion/HalvraBaseState.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class HalvraAtkManager;

/// One attack of a combo: it plays its animation once, deals its damage on the animation's
/// attack event and goes back to the chooser when the animation is over. Form 1 hits its
/// target alone; form 2 hits every enemy within 1.5 units.
class HalvraAtk : public HalvraBaseState {
 public:
  static constexpr float kForm2Radius = 1.5f;

  ~HalvraAtk() override;

  void Enter() override;
  void StateUpdate() override;
  void Exit() override;

  virtual void OnPlaySFX() {}
  virtual void OnHeroAttack();
  virtual void OnHeroSkill() {}

 protected:
  /// The damage of one hit. False when there was no target, in which case the champion has
  /// gone back to Idle and the attack's own effects are skipped too.
  bool HitTarget();

  HalvraAtkManager* Manager();
  /// Shows one of the champion's effect objects (from its start again if it is showing).
  static void Show(const eng::Ref<eng::GameObject>& effect);
  /// Releases an effect template from its pool in front of the champion.
  void ReleaseAhead(const eng::Prefab* effect, float ahead) const;
  static void PlaySound(std::string_view list, std::string_view clip);

 private:
  void Unsubscribe();
  int attackId_ = 0;
  int skillId_ = 0;
  int sfxId_ = 0;
};

}  // namespace game
