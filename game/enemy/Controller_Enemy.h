#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/framework/EventChannels.h"
#include "game/framework/StateMachine_Easy.h"

namespace eng {
class BoxCollider2D;
class SortingGroup;
}  // namespace eng

namespace game {

class Controller_Hero;
class DataController;
class EnemySpineAnimation;
class SOData_EnemyData;
struct EnemyKind;

/// One enemy of a wave: walks left along its row, stops at the first hero of its row and
/// strikes it on the beat of its attack animation, can be stunned and slowed, and on death
/// pays its score and summon energy and hands itself back to its pool. Kinds differ only by
/// the record of their enemyName (EnemyKind).
class Controller_Enemy : public StateMachine_Easy {
 private:
  // Read every frame: first, beside the state machine's state. Behind a setter
  // (SetEnemyName) so that Kind(), asked many times a frame, compares no strings.
  mutable const EnemyKind* kind_ = nullptr;

 public:
  const SOData_EnemyData* enemyData = nullptr;
  const std::string& enemyName = enemyName_;  // the enemy key; set on the template (SetEnemyName)
  float EnemyCurrentHealth = 100;
  float healthBarLength = 5;  // beside the health: the health bar reads both every frame
  float intalieHealth = 100;
  int enemyAttack = 10;
  float enemyAttack_太刀 = 0;
  float enemyAttack_长剑 = 0;
  float enemyAttack_阔刀 = 0;
  float enemyMoveSpeed = 0;
  float enemyInitiaSpeed = 0;
  float enemyChangeSpeed = 0;
  float changeSpeed = 0;
  float initiaSpeed = 0;
  float attackEnergy = 0;
  float attackScore = 0;
  float weaponHealth = 0;
  eng::Ref<Controller_Hero> controller_Hero;
  eng::Ref<DataController> dataController;
  bool _isAttackHalvra = false;
  int row = 0;
  bool isHaveWeaponEnemy = false;
  float generateProbability_HaveWeapon = 0;
  float x = 0;
  int y = 0;
  bool isInScene = false;
  float stateTime_Reeling = 0;
  eng::Ref<EnemySpineAnimation> enemySpineAnimation;
  VoidEventChannel* eventChannel_GameOver = nullptr;
  EnemyDiedEventChannel* eventChannel_EnemyDied = &EventChannels::EnemyDied();  // the summon meter hears it
  bool isPlayEnterSFX = false;
  eng::Ref<eng::BoxCollider2D> boxCollider2;
  bool IsHeroSkillBuff_Drossel_Duvessa = false;
  float MaxTimeHeroSkillBuff_Drossel_Duvessa = 0;
  float CurrentTimeHeroSkillBuff_Drossel_Duvessa = 0;
  const eng::Prefab* attackWeapon = nullptr;
  bool Is_ThornvaleSkill = false;
  eng::Vector3 _generatposition;
  eng::Ref<eng::SortingGroup> SSortingGroup;

  /// Applies one hit; at zero health or below the enemy dies at once (score and energy paid
  /// inside this call).
  void BeHit(float damage);
  /// Puts the enemy's skeleton and sorting group on the sorting layer of its row.
  void SetLayer(int row);
  /// One attack, on the attack animation's event.
  void Event_Attack();
  /// Clamps the health and recomputes healthBarLength.
  void UpdateHealthValueImageLenght();

  /// The record of this enemy's kind (enemyName), the plain kind for an unknown key.
  const EnemyKind& Kind() const;
  /// A new key; Kind() looks its record up again.
  void SetEnemyName(std::string name);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

 protected:
  void OnState_Enter() override;
  void OnState_Exit() override;
  void WalkLogic() override;
  void AttackLogic() override;
  void SkillLogic() override;
  void DieLogic() override;
  void ReelingLogic() override;

 private:
  // Sets the game-over flag and broadcasts the game-over channel.
  void ReachDefendedLine();
  void InitializeHeroData();
  void EntryStep();
  void UpdateSlowMark();
  void PlayKeyAnimation(const char* name);

  std::string enemyName_;
  // The defended line was reached during the Skill state, which ignores it; the battle ends
  // when the skill does.
  bool _lineReachedInSkill = false;
};

}  // namespace game
