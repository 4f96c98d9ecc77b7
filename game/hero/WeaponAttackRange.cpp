/*
 * Moves a hero's pooled hit volumes and projectiles, applies their damage and ends their
 * activation. OnEnable resets the state of one flight, Update picks the movement by weapon kind,
 * and OnTriggerEnter2D passes enemies to the single or multiple hit rule. Curved flights are set
 * up by a SetData call that must follow activation, because OnEnable clears what it stores. Each
 * path ends in Retire, which only deactivates the object so that it can be used again.
 */
#include "game/hero/WeaponAttackRange.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/data/SOData_WeaponData.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/BezierCurveSystem.h"
#include "game/framework/ObjectPoolManager.h"

namespace game {

namespace {
void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* g = object.Get()) g->SetActive(active);
}
}  // namespace

void WeaponAttackRange::Awake() { attackedEnemies.clear(); }

void WeaponAttackRange::Start() {
  InitializeWeaponData();
  destroyTime = 0.2f;
}

void WeaponAttackRange::InitializeWeaponData() {
  if (!weaponData) return;
  if (const WeaponData* record = weaponData->FindByType(weaponType)) moveSpeed = record->moveSpeed;
}

// Clears what the previous use left behind, since the same object is activated again and again.
// The flags and the homing target must therefore be set after activation. row and attack are not
// reset here, so whoever releases the object has to supply them.
void WeaponAttackRange::OnEnable() {
  sss = false;
  attackedEnemies.clear();
  IsAttack_Nessim_Duvessa = false;
  IsSkill_Nessim_Duvessa = false;
  IsAttribute_Ambrel_Gulvane = false;
  currentDestroyTime = destroyTime;
  isActivate_长剑 = false;
  _elapsedTime = 0;
  _moveSpeedTime = 1;
  _isFlying_Garrow = false;
  _targetObject_Morwick子弹 = nullptr;
  // A Volkan bullet starts with its straight look; SetData_Morwick子弹 swaps the two looks when it
  // becomes a homing one.
  if (weaponType == WeaponType::weapon_LongRange_Volkan) {
    SetActive(_shuijl, true);
    if (_childTransform_Morwick子弹) _childTransform_Morwick子弹->gameObject().SetActive(false);
  }
  if (weaponType == WeaponType::weapon_LongRange_Garrow) SetActive(AAAA, false);
}

void WeaponAttackRange::Update() {
  switch (weaponType) {
    case WeaponType::weapon_Melee_长剑:
      Move_长剑();
      break;
    case WeaponType::weapon_LongRange_火铳:
      Move_火铳();
      break;
    case WeaponType::weapon_LongRange_Volkan:
      if (IsAttack_Nessim_Duvessa)
        Bullet_Morwick子弹();
      else
        Move_火铳();
      break;
    case WeaponType::weapon_LongRange_Garrow:
      // Done on the first Update rather than in OnEnable, because the levelled flag is cleared
      // there and can only be set afterwards.
      if (!sss) {
        sss = true;
        SetActive(AAAA, IsAttribute_Ambrel_Gulvane);
      }
      Move_Garrow();
      break;
    case WeaponType::weapon_Melee_拳:
    case WeaponType::weapon_Melee_太刀:
    case WeaponType::weapon_Melee_阔刀:
    case WeaponType::weapon_火炮炸开:
      MultipleWeaponAttackDetectionDestroy();
      break;
    case WeaponType::weapon_Skill_Rudmar:
      break;
  }
}

// Only the end point is refreshed. The control points and the progress rate keep their launch
// values, so a moving target bends the rest of the curve without restarting it.
void WeaponAttackRange::FixedUpdate() {
  // The homing end point follows its target, even one already back in its pool.
  if (weaponType == WeaponType::weapon_LongRange_Volkan && IsAttack_Nessim_Duvessa)
    if (eng::GameObject* target = _targetObject_Morwick子弹.Get())
      _endPoint_Morwick子弹 = target->transform().position();
}

void WeaponAttackRange::Retire() { gameObject().SetActive(false); }

void WeaponAttackRange::Move_长剑() {
  // The starting point is taken on the first move of each activation, and the thrust retires once
  // it is more than maxDistance_长剑 away from it.
  if (!isActivate_长剑) {
    isActivate_长剑 = true;
    initialPosition_长剑 = transform().position();
  }
  transform().Translate({moveSpeed * eng::Time::deltaTime, 0, 0}, eng::Space::Self);
  if (eng::Vector3::Distance(transform().position(), initialPosition_长剑) > maxDistance_长剑) Retire();
}

void WeaponAttackRange::Move_火铳() {
  transform().Translate({moveSpeed * eng::Time::deltaTime, 0, 0}, eng::Space::Self);
  if (transform().position().x >= kFieldRightEdge) Retire();
}

void WeaponAttackRange::MultipleWeaponAttackDetectionDestroy() {
  currentDestroyTime -= eng::Time::deltaTime;
  if (currentDestroyTime <= 0) Retire();
}

void WeaponAttackRange::SetData_Morwick子弹(eng::GameObject* target) {
  if (_childTransform_Morwick子弹) _childTransform_Morwick子弹->gameObject().SetActive(true);
  SetActive(_shuijl, false);
  _elapsedTime = 0;
  _targetObject_Morwick子弹 = target;
  eng::Vector3 own = transform().position();
  _startPoint_Morwick子弹 = own;
  _endPoint_Morwick子弹 = target ? target->transform().position() : own;
  // Both control points share one spot, halfway across at the bullet's own height, so the bullet
  // leaves level and bends towards the target late. From (0, 1) to (4, 3) that spot is (2, 1).
  eng::Vector3 control{(_startPoint_Morwick子弹.x + _endPoint_Morwick子弹.x) / 2, own.y, 0};
  _controlPoint_Start_Morwick子弹 = control;
  _controlPoint_End_Morwick子弹 = control;
  _moveSpeedTime = FlightRate(eng::Vector3::Distance(own, _endPoint_Morwick子弹));
}

void WeaponAttackRange::Bullet_Morwick子弹() {
  _elapsedTime += eng::Time::deltaTime * _moveSpeedTime;
  // For curved flights moveSpeed is a duration, not a speed: with moveSpeed 1.5 and a target 4
  // units away the rate is 1.5, so the flight lasts one second. A moveSpeed of zero or less
  // finishes at once instead of dividing by zero.
  float t = eng::Mathf::Clamp01(moveSpeed > 0 ? _elapsedTime / moveSpeed : 1);
  const eng::Vector3 s = _startPoint_Morwick子弹, c1 = _controlPoint_Start_Morwick子弹,
                     c2 = _controlPoint_End_Morwick子弹, e = _endPoint_Morwick子弹;
  transform().SetPosition(BezierCurveSystem::CubicPoint(s, e, c1, c2, t));
  float u = 1 - t;
  // Derivative of the cubic curve at t, which gives the direction of flight. The added 90 degrees
  // below turn a look flying straight right to a rotation of 90.
  eng::Vector3 tangent = ((c1 - s) * (u * u) + (c2 - c1) * (2 * t * u) + (e - c2) * (t * t)) * 3;
  if (eng::Transform* look = _childTransform_Morwick子弹.Get())
    look->SetRotationZ(std::atan2(tangent.y, tangent.x) * eng::Mathf::Rad2Deg + 90);
  if (t >= 1) {
    _elapsedTime = 0;
    Retire();
  }
}

void WeaponAttackRange::SetData_Garrow(eng::Vector3 landingPoint) {
  _startPoint_Garrow = transform().position();
  _endPoint_Garrow = {landingPoint.x, landingPoint.y, 0};
  // The arc's control point lies halfway across and 2 units above the start: from (0, 1) to (6, 0)
  // it is (3, 3).
  _controlPoint_Garrow = {(_startPoint_Garrow.x + _endPoint_Garrow.x) / 2, _startPoint_Garrow.y + 2, 0};
  _elapsedTime = 0;
  _moveSpeedTime = FlightRate(eng::Vector3::Distance(_startPoint_Garrow, _endPoint_Garrow));
  _isFlying_Garrow = true;
}

void WeaponAttackRange::Move_Garrow() {
  // Without an arc (a shell released by other code) the shell still lands: it retires after
  // one flight time where it is, so that it never lingers or makes its pool grow.
  if (!_isFlying_Garrow) {
    // With all three points equal the shell stays put, and the rate is still the 1 set by
    // OnEnable, so it waits moveSpeed seconds.
    _startPoint_Garrow = _endPoint_Garrow = transform().position();
    _controlPoint_Garrow = _startPoint_Garrow;
    _isFlying_Garrow = true;
  }
  _elapsedTime += eng::Time::deltaTime * _moveSpeedTime;
  float t = eng::Mathf::Clamp01(moveSpeed > 0 ? _elapsedTime / moveSpeed : 1);
  transform().SetPosition(
      BezierCurveSystem::QuadraticPoint(_startPoint_Garrow, _endPoint_Garrow, _controlPoint_Garrow, t));
  eng::Vector3 tangent =
      (_controlPoint_Garrow - _startPoint_Garrow) * (2 * (1 - t)) + (_endPoint_Garrow - _controlPoint_Garrow) * (2 * t);
  // A shell that stands still has a zero tangent and no direction, so its look keeps the rotation
  // it had.
  if (eng::Transform* look = _childTransform_Garrow.Get())
    if (tangent.Magnitude() > 1e-5f) look->SetRotationZ(std::atan2(tangent.y, tangent.x) * eng::Mathf::Rad2Deg + 90);
  if (t >= 1) {
    _elapsedTime = 0;
    _isFlying_Garrow = false;
    // The burst is released at the shell's position, which at t = 1 is the landing point, before
    // the shell retires.
    if (IsAttribute_Ambrel_Gulvane) Explode_火炮炸开();
    Retire();
  }
}

void WeaponAttackRange::Explode_火炮炸开() {
  if (!explosion_火炮炸开) return;
  if (!ObjectPoolManager::FindPool(explosion_火炮炸开)) {
    // Static, so the missing pool is logged once for all shells together, not once per landing.
    static bool warned = false;
    if (!warned)
      eng::Log::Error("WeaponAttackRange: no object pool holds the shell's burst " + explosion_火炮炸开->name());
    warned = true;
    return;
  }
  eng::GameObject* burst = ObjectPoolManager::Release(explosion_火炮炸开, transform().position());
  if (WeaponAttackRange* w = burst ? burst->GetComponent<WeaponAttackRange>() : nullptr) {
    // The burst takes over the shell's row and damage, because its own activation does not set
    // them.
    w->row = row;
    w->attack = attack;
  }
}

void WeaponAttackRange::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.CompareTag("Enemy")) return;
  Controller_Enemy* enemy = other.gameObject().GetComponent<Controller_Enemy>();
  if (!enemy) return;
  if (weaponAttackDetection == WeaponAttackDetection::Multiple)
    MultipleTrigger(*enemy);
  else
    SingleTrigger(*enemy);
}

void WeaponAttackRange::MultipleTrigger(Controller_Enemy& enemy) {
  // Every enemy the volume touches, in any row, is hit once per activation.
  if (!attackedEnemies.insert(&enemy).second) return;
  enemy.BeHit(attack);
}

// An enemy in another row is passed through by an ordinary shot, which flies on unused.
void WeaponAttackRange::SingleTrigger(Controller_Enemy& enemy) {
  if (enemy.row == row) {
    // The Thornvale's guard swallows the hit and leaves the shot flying.
    if (enemy.Is_ThornvaleSkill) return;
    // A shell is not used up by a hit, but its arc may carry it out of an enemy and back in:
    // each enemy is hit once per flight.
    bool shell = weaponType == WeaponType::weapon_LongRange_Garrow;
    // The set is touched only for shells, as the insert is skipped for other weapons; a failed
    // insert means this enemy was already hit.
    if (shell && !attackedEnemies.insert(&enemy).second) return;
    enemy.BeHit(attack);
    if (!shell) Retire();
  }
  if (IsAttack_Nessim_Duvessa) {
    if (IsSkill_Nessim_Duvessa) enemy.IsHeroSkillBuff_Drossel_Duvessa = true;
    enemy.BeHit(attack);
    Retire();
  }
}

}  // namespace game
