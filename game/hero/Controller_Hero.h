#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/data/WeaponType.h"
#include "game/framework/StateMachine_Easy.h"

namespace eng {
class Prefab;
}

namespace game {

class SOData_CardData;
class DataController;
class HeroSpineAnimation;
class HeroAttackEvent;
class HeroSkillEvent;
class HeroLevelUp;
class PlacementGrid;
struct HeroKind;

// A placed hero: runs Idle, Attack, Skill and Die, turns animation events into attacks and
// skills, opens its level-up panel when pressed, and frees its cell when it ends.
class Controller_Hero : public StateMachine_Easy {
 private:
  // Read every frame: first, beside the state machine's state, with the fields below that
  // every frame reads too (the data, the animation bridge, the skill, the health share).
  // Behind a setter (SetHeroName) so that Kind(), asked many times a frame, compares no strings.
  mutable const HeroKind* kind_ = nullptr;
  bool isMouseIn = false;

 public:
  const SOData_CardData* cardData = nullptr;  // set on the template
  eng::Ref<DataController> MyDataController;
  const std::string& HeroName = heroName_;  // the hero key; set on the template (SetHeroName)
  bool IsLevel_Attribute = false;
  bool IsLevel_Skill = false;  // the skill cycle runs only while set
  eng::Ref<game::HeroSpineAnimation> HeroSpineAnimation;
  eng::Ref<game::HeroSkillEvent> HeroSkillEvent;
  float healthBarLength = 5;  // health share x 5, read by the health bar
  int row = 0;                // set by placement
  WeaponType weapon = WeaponType::weapon_Melee_拳;
  float attack_Range = 1;                 // ray length after a weapon card
  eng::Ref<PlacementGrid> placementGrid;  // set by placement
  std::string sortingLayer;
  int sortingOrder = 0;
  bool _isSkill = false;                  // the crusher has fired in this Skill state
  float DTIME = 0;                        // seconds spent in Die
  const eng::Prefab* herodiep = nullptr;  // death effect; set on the template

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Placement hands over the cell's sorting so the skeleton draws in the hero's row.
  void SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder);
  // Fires one attack; runs when the attack animation raises its attack event.
  virtual void AttackEvent();
  // Fires the skill; runs when the skill animation raises its skill event.
  virtual void SkillEvent();
  // Frees the cell (if it is still ours) and destroys the hero with its panel.
  void DestroyHero();
  // healthBarLength from the live Hp, holding Hp within [-0.5, record Hp].
  void UpdateHealthValueImageLenght();

  // Pointer over the hero's body collider.
  void OnPointerEnter() override { isMouseIn = true; }
  void OnPointerExit() override { isMouseIn = false; }

  bool IsMouseIn() const { return isMouseIn; }

  // The record of this hero's kind (HeroName), the plain kind for an unknown key.
  const HeroKind& Kind() const;
  // A new key; Kind() looks its record up again.
  void SetHeroName(std::string name);

 protected:
  void OnState_Enter() override;
  void OnState_Exit() override;
  void IdleLogic() override;
  void AttackLogic() override;
  void SkillLogic() override;
  void DieLogic() override;

 private:
  void InitializeCardData();
  void RemoveHero();
  void OnHeroAttack() { AttackEvent(); }
  void OnHeroSkill() { SkillEvent(); }
  eng::Routine LvelUpSpawnBllte(float time);
  void FreeCellIfOurs(bool onlyIfOurs);
  void PlayDeathSound();

  eng::Ref<HeroAttackEvent> heroAttackEvent;
  eng::Ref<eng::BoxCollider2D> heroBoxCollider2D;
  eng::Ref<HeroLevelUp> _heroLevelUp;
  int attackHandlerId = 0;
  int skillHandlerId = 0;
  std::string heroName_;
};

}  // namespace game
