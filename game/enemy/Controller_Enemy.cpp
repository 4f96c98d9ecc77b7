#include "game/enemy/Controller_Enemy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "game/data/SOData_EnemyData.h"
#include "game/enemy/EnemyAttackWeaponController.h"
#include "game/enemy/EnemyAttackWeaponControllerJY.h"
#include "game/enemy/EnemyKind.h"
#include "game/enemy/EnemySpineAnimation.h"
#include "game/framework/ContactDamage.h"
#include "game/framework/EventChannel.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKind.h"
#include "game/manager/GameManager.h"

namespace game {

namespace {
constexpr float kReelingSeconds = 3;
constexpr float kSlowTick = 1;
constexpr float kSlowLifetime = 5;
constexpr float kSlowFactor = 0.3f;
constexpr float kSpeedFloor = 0.1f;
constexpr float kFlashSeconds = 0.1f;
// Damage of an object tagged "TTT" (the roaming skill projectile) that does not say its own.
constexpr float kRoamingDefaultDamage = 5;
}  // namespace

const EnemyKind& Controller_Enemy::Kind() const {
  if (kind_) return *kind_;
  // An unknown key is looked up again each time: its record may still be added.
  kind_ = EnemyKinds::Find(enemyName_);
  return kind_ ? *kind_ : EnemyKinds::Of(enemyName_);
}

void Controller_Enemy::SetEnemyName(std::string name) {
  enemyName_ = std::move(name);
  kind_ = nullptr;
}

void Controller_Enemy::Awake() {
  enemySpineAnimation = GetComponent<EnemySpineAnimation>();
  boxCollider2 = GetComponent<eng::BoxCollider2D>();
  SSortingGroup = GetComponent<eng::SortingGroup>();
}

void Controller_Enemy::OnEnable() {
  if (isPlayEnterSFX) isPlayEnterSFX = false;
  EnemyCurrentHealth = intalieHealth;
  if (auto* c = boxCollider2.Get()) c->SetEnabled(true);
  IsHeroSkillBuff_Drossel_Duvessa = false;
  MaxTimeHeroSkillBuff_Drossel_Duvessa = 0;
  CurrentTimeHeroSkillBuff_Drossel_Duvessa = 0;
  dataController = nullptr;
  controller_Hero = nullptr;
  isInScene = false;
  _lineReachedInSkill = false;
}

void Controller_Enemy::OnDisable() {
  isInScene = false;
  isPlayEnterSFX = true;
  EnemyCurrentHealth = intalieHealth;
  enemyMoveSpeed = 0;
}

void Controller_Enemy::Start() {
  StateMachine_Easy::Start();
  InitializeHeroData();
  changeSpeed = eng::Random::Range(0.f, enemyChangeSpeed);
  initiaSpeed = enemyMoveSpeed;
  enemyInitiaSpeed = initiaSpeed;
  // The entry step of the first frame adds the base speed and a random extra, as it does in
  // every later life; leaving the base speed in here as well would make a fresh enemy walk
  // at about three times the speed of a reused one.
  enemyMoveSpeed = 0;
  ChangeState(State_Easy::Walk);
}

void Controller_Enemy::InitializeHeroData() {
  if (!enemyData) return;
  const EnemyData* record = enemyData->FindByName(enemyName);
  if (!record) return;
  intalieHealth = static_cast<float>(record->health);
  EnemyCurrentHealth = intalieHealth;
  enemyAttack = record->attack;
  attackEnergy = record->attackEnergy;
  attackScore = record->attackScore;
  enemyMoveSpeed = record->moveSpeed * 0.1f;
}

void Controller_Enemy::EntryStep() {
  // Written directly: Die is final for ChangeState, and a reused enemy must walk again.
  state = State_Easy::Walk;
  if (auto* a = enemySpineAnimation.Get()) a->SetAnimationLoop(true);
  changeSpeed = eng::Random::Range(0.f, enemyChangeSpeed);
  isInScene = true;
  enemyMoveSpeed = enemyMoveSpeed + changeSpeed + initiaSpeed;
  enemyInitiaSpeed = enemyMoveSpeed;
}

void Controller_Enemy::Update() {
  if (!isInScene) EntryStep();
  StateMachine_Easy::Update();
  // The death animation has just handed the enemy back to its pool: the rest of the frame
  // would floor the speed that the disable hook zeroed, and the next life would start faster.
  if (!gameObject().activeSelf()) return;
  UpdateHealthValueImageLenght();
  if (state != State_Easy::Reeling && enemyMoveSpeed < kSpeedFloor) enemyMoveSpeed = kSpeedFloor;
  UpdateSlowMark();
}

void Controller_Enemy::UpdateSlowMark() {
  if (!IsHeroSkillBuff_Drossel_Duvessa) return;
  const float dt = eng::Time::deltaTime;
  CurrentTimeHeroSkillBuff_Drossel_Duvessa += dt;
  MaxTimeHeroSkillBuff_Drossel_Duvessa += dt;
  if (CurrentTimeHeroSkillBuff_Drossel_Duvessa >= kSlowTick) {
    CurrentTimeHeroSkillBuff_Drossel_Duvessa = 0;
    enemyMoveSpeed = initiaSpeed * kSlowFactor;
  }
  if (MaxTimeHeroSkillBuff_Drossel_Duvessa >= kSlowLifetime) {
    IsHeroSkillBuff_Drossel_Duvessa = false;
    enemyMoveSpeed = initiaSpeed;
  }
}

void Controller_Enemy::UpdateHealthValueImageLenght() {
  if (EnemyCurrentHealth < -0.5f) EnemyCurrentHealth = -0.5f;
  if (EnemyCurrentHealth > intalieHealth) EnemyCurrentHealth = intalieHealth;
  healthBarLength = intalieHealth != 0 ? EnemyCurrentHealth / intalieHealth * 5 : 0;
}

void Controller_Enemy::PlayKeyAnimation(const char* name) {
  if (!name) return;
  if (auto* a = enemySpineAnimation.Get()) a->PlayAnimaton(name);
}

void Controller_Enemy::WalkLogic() {
  PlayKeyAnimation(Kind().walkAnimation);
  transform().Translate({-enemyMoveSpeed * eng::Time::deltaTime, 0, 0});
}

void Controller_Enemy::AttackLogic() {
  PlayKeyAnimation(Kind().attackAnimation);
  if (!controller_Hero && !_isAttackHalvra) ChangeState(State_Easy::Walk);
}

void Controller_Enemy::SkillLogic() {
  PlayKeyAnimation(Kind().skillAnimation);
  auto* a = enemySpineAnimation.Get();
  if (a && !a->SpineAnimationIsComplete()) return;
  // Contacts do not start again while the bodies still overlap, so an enemy that walked on
  // here would pass straight through the hero or champion it is touching.
  ChangeState(controller_Hero || _isAttackHalvra ? State_Easy::Attack : State_Easy::Walk);
}

void Controller_Enemy::DieLogic() {
  PlayKeyAnimation(Kind().deathAnimation);
  auto* a = enemySpineAnimation.Get();
  if (!a || a->SpineAnimationIsComplete()) {
    if (auto* c = boxCollider2.Get()) c->SetEnabled(false);
    gameObject().SetActive(false);
  }
}

void Controller_Enemy::ReelingLogic() {
  stateTime_Reeling += eng::Time::deltaTime;
  if (stateTime_Reeling >= kReelingSeconds) ChangeState(State_Easy::Attack);
}

void Controller_Enemy::OnState_Enter() {
  StateMachine_Easy::OnState_Enter();
  // The skill has ended on the line (or past it): the contact was ignored during the skill
  // and does not start again while the bodies overlap, so it counts now.
  if (_lineReachedInSkill && state != State_Easy::Skill) {
    _lineReachedInSkill = false;
    if (state != State_Easy::Die) ReachDefendedLine();
  }
  EnemySpineAnimation* a = enemySpineAnimation.Get();
  switch (state) {
    case State_Easy::Idle:
    case State_Easy::Walk:
    case State_Easy::Attack:
      if (a) a->SetAnimationLoop(true);
      break;
    case State_Easy::Skill:
      if (a) a->SetAnimationLoop(false);
      break;
    case State_Easy::Die: {
      if (a) a->SetAnimationLoop(false);
      if (GameManager* gm = GameManager::Instance()) gm->gameScore += static_cast<int>(std::trunc(attackScore));
      // The summon meter listens; it takes nothing while a champion is on the field.
      if (eventChannel_EnemyDied) eventChannel_EnemyDied->Broadcast(enemyName, Kind().summonEnergy);
      break;
    }
    case State_Easy::Reeling:
      enemyMoveSpeed = 0;
      stateTime_Reeling = 0;
      if (a) a->SetTimeScale(0);
      break;
  }
}

void Controller_Enemy::OnState_Exit() {
  StateMachine_Easy::OnState_Exit();
  if (state == State_Easy::Reeling) {
    enemyMoveSpeed = enemyInitiaSpeed;
    if (auto* a = enemySpineAnimation.Get()) a->SetTimeScale(1);
  }
}

void Controller_Enemy::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  if (state == State_Easy::Skill) {
    if (o.CompareTag("Hero")) {
      auto* hero = o.GetComponent<Controller_Hero>();
      if (hero && hero->row == row) {
        // Kept, so that the Attack this contact starts has someone to strike.
        controller_Hero = hero;
        dataController = o.GetComponent<DataController>();
        ChangeState(State_Easy::Attack);
      }
    }
    if (o.CompareTag("GameOver")) _lineReachedInSkill = true;
    return;
  }
  if (o.CompareTag("Hero")) {
    auto* hero = o.GetComponent<Controller_Hero>();
    if (hero && hero->row == row) {
      controller_Hero = hero;
      dataController = o.GetComponent<DataController>();
      const std::string& key = dataController ? dataController->CurrentCardData.Name : hero->HeroName;
      // Some heroes are walked over: they act on contact themselves.
      if (HeroKinds::Of(key).walkedOver) return;
      ChangeState(State_Easy::Attack);
    }
  }
  if (o.CompareTag("Halvra")) {
    ChangeState(State_Easy::Attack);
    dataController = o.GetComponent<DataController>();
    _isAttackHalvra = true;
  }
  // A dying enemy is no threat: a Crestmaw killed mid-dash is carried on while its death
  // animation plays, and used to end the battle when the corpse touched the line.
  if (o.CompareTag("GameOver") && state != State_Easy::Die) ReachDefendedLine();
}

void Controller_Enemy::ReachDefendedLine() {
  if (GameManager* gm = GameManager::Instance()) gm->isGameOver = true;
  if (eventChannel_GameOver) eventChannel_GameOver->Broadcast();
}

void Controller_Enemy::OnTriggerExit2D(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  if (state == State_Easy::Skill) {
    // Off the line back towards the field (a dash to the right) no longer counts; off its
    // far side does.
    if (o.CompareTag("GameOver") && transform().position().x > o.transform().position().x) _lineReachedInSkill = false;
    return;
  }
  if (o.CompareTag("Hero")) {
    auto* hero = o.GetComponent<Controller_Hero>();
    if (hero && hero->row == row) {
      controller_Hero = nullptr;
      if (state != State_Easy::Reeling) ChangeState(State_Easy::Walk);
    }
  }
  if (o.CompareTag("Halvra")) {
    if (state != State_Easy::Reeling) ChangeState(State_Easy::Walk);
    dataController = nullptr;
    _isAttackHalvra = false;
  }
  // Damage is dealt as the projectile flies out; one whose lifetime ended inside the enemy
  // vanished there and did not pass through.
  if (o.CompareTag("TTT") && o.activeInHierarchy() && other.enabled()) {
    const ContactDamage* source = o.GetComponent<ContactDamage>();
    BeHit(source ? source->Damage() : kRoamingDefaultDamage);
  }
}

void Controller_Enemy::BeHit(float damage) {
  EnemyCurrentHealth -= damage;
  if (EnemyCurrentHealth <= 0) ChangeState(State_Easy::Die);
  if (state != State_Easy::Die)
    if (auto* a = enemySpineAnimation.Get()) a->FlashWhite(kFlashSeconds);
}

void Controller_Enemy::SetLayer(int newRow) {
  const std::string layer = "Zombie_" + std::to_string(newRow);
  if (auto* a = enemySpineAnimation.Get()) a->SetSpineSortingLayer(layer, 0);
  if (auto* g = SSortingGroup.Get()) {
    g->sortingLayerName = layer;
    g->sortingOrder = 0;
  }
}

void Controller_Enemy::Event_Attack() {
  if (!controller_Hero && !_isAttackHalvra) ChangeState(State_Easy::Walk);
  // Nobody left to strike (the champion has gone, or the held hero was destroyed): the
  // attack is dropped and the enemy walks on.
  DataController* target = dataController.Get();
  if (!target) {
    ChangeState(State_Easy::Walk);
    return;
  }
  const eng::Vector3 p = transform().position();
  const EnemyKind& kind = Kind();
  // A thrown weapon leaves at z = 0; a slash shows where the striker stands.
  if (const auto& offset = kind.releaseOffset)
    _generatposition = {p.x + offset->x, p.y + offset->y, kind.throwsWeapon ? 0.f : p.z};
  if (kind.throwsWeapon) {
    if (!attackWeapon) {
      eng::Log::Warning("Enemy " + enemyName + " has no attack weapon template; the throw is skipped");
      return;
    }
    if (eng::GameObject* w = ObjectPoolManager::Release(attackWeapon, _generatposition))
      if (auto* c = w->GetComponent<EnemyAttackWeaponController>())
        c->Init(target, static_cast<float>(enemyAttack), enemyName);
    return;
  }
  if (attackWeapon) {
    if (eng::GameObject* w = ObjectPoolManager::Release(attackWeapon, _generatposition))
      if (auto* c = w->GetComponent<EnemyAttackWeaponControllerJY>()) c->Init(enemyName);
  }
  target->BeHit(static_cast<float>(enemyAttack));
}

}  // namespace game
