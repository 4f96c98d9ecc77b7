#pragma once
#include <cstdint>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/data/WeaponType.h"

namespace game {

class SOData_WeaponData;
class Controller_Enemy;

// A pooled hit volume or projectile fired by a hero: a short-lived melee volume, a sword
// thrust, a straight bullet, a lobbed shell or the homing shooter's curving bullet. It deals
// its damage on contact and goes back to its pool by deactivating.
class WeaponAttackRange : public eng::Component {
 public:
  enum class WeaponAttackDetection : int32_t { Single = 0, Multiple = 1 };

  // Straight bullets leave the field here.
  static constexpr float kFieldRightEdge = 3.3f;

  WeaponType weaponType = WeaponType::weapon_Melee_拳;
  const SOData_WeaponData* weaponData = nullptr;
  WeaponAttackDetection weaponAttackDetection = WeaponAttackDetection::Single;
  int row = 0;
  float attack = 0;
  float currentDestroyTime = 0;
  float destroyTime = 0.2f;
  float moveSpeed = 0;
  std::set<const Controller_Enemy*> attackedEnemies;  // hit in this activation (volumes, shells)
  eng::Vector3 initialPosition_长剑;
  bool isActivate_长剑 = false;
  float maxDistance_长剑 = 2;
  eng::Ref<eng::GameObject> AAAA;  // the shell's extra part, for a levelled lobber
  bool IsAttribute_Ambrel_Gulvane = false;
  // Set on the shell's template: the burst a levelled lobber's shell leaves where it lands.
  const eng::Prefab* explosion_火炮炸开 = nullptr;
  bool IsAttack_Nessim_Duvessa = false;
  bool IsSkill_Nessim_Duvessa = false;
  eng::Ref<eng::GameObject> _shuijl;  // the straight Volkan bullet's look
  bool sss = false;
  eng::Ref<eng::Transform> _childTransform_Morwick子弹;  // the homing look
  eng::Vector3 _startPoint_Morwick子弹, _endPoint_Morwick子弹;
  eng::Vector3 _controlPoint_Start_Morwick子弹, _controlPoint_End_Morwick子弹;
  eng::Ref<eng::GameObject> _targetObject_Morwick子弹;
  float _elapsedTime = 0;
  float _moveSpeedTime = 1;
  // The shell's arc: from where it appears to where the enemy stood, turning its look.
  eng::Ref<eng::Transform> _childTransform_Garrow;
  eng::Vector3 _startPoint_Garrow, _endPoint_Garrow, _controlPoint_Garrow;
  bool _isFlying_Garrow = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // moveSpeed from the first weapon-table record of this weapon kind.
  void InitializeWeaponData();
  // Turns this object into a homing bullet aimed at target.
  void SetData_Morwick子弹(eng::GameObject* target);
  // Prepares the shell's arc to the landing point.
  void SetData_Garrow(eng::Vector3 landingPoint);

  // Progress rate of a curved flight over distance d: 1 from 8 units on, up to 2 at 0.
  static float FlightRate(float d) { return d >= 8 ? 1 : 1 + (8 - d) * 0.125f; }

 private:
  void SingleTrigger(Controller_Enemy& enemy);
  void MultipleTrigger(Controller_Enemy& enemy);
  void Bullet_Morwick子弹();
  void Move_长剑();
  void Move_火铳();
  void Move_Garrow();
  void Explode_火炮炸开();
  void MultipleWeaponAttackDetectionDestroy();
  void Retire();
};

}  // namespace game
