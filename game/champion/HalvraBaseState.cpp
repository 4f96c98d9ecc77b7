/*
 * Gives the champion's states their common steps: finding the nearest enemy, walking to it and
 * draining the meter. The target is shared through NearestEnemy in the DataController, so what one
 * state finds another can pursue or strike, while the timers belong to each state object.
 * InitializeBaseState has to run first, because the helpers reach the body, target and animation
 * through the two references it stores and do nothing when those are empty.
 */
#include "game/champion/HalvraBaseState.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/champion/HalvraAtkManager.h"
#include "game/champion/UI_SummonHalvra.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/manager/GameManager.h"

namespace game {

namespace {
constexpr float kForm1Drain = -2;
constexpr float kForm2Drain = -6;
}  // namespace

void HalvraBaseState::InitializeBaseState(DataController* dataController, HeroSpineAnimation* heroSpineAnimation) {
  MyDataController = dataController;
  MyHeroSpineAnimation = heroSpineAnimation;
  if (eng::Transform* body = Body()) _originalXScale = body->localScale.x;
}

void HalvraBaseState::StateUpdate() { DrainEnergy(); }

bool HalvraBaseState::DrainEnergy() {
  DataController* data = MyDataController.Get();
  if (!data) return false;
  float rate = data->IsFristState ? kForm1Drain : data->IsSecondState ? kForm2Drain : 0;
  if (rate == 0) return false;
  _energyTime += eng::Time::deltaTime;
  if (_energyTime < 1) return false;
  UI_SummonHalvra* meter = Meter();
  // Starts again from 0 rather than keeping the remainder, and before the meter check, so a
  // missing meter is tried again a second later.
  _energyTime = 0;
  if (!meter) return false;
  meter->HalvraSummonEnergy += rate;
  meter->UpdateHalvraImageFill(0);
  // With 5 left in form 2, a drain of 6 gives -1 and the champion leaves.
  if (meter->HalvraSummonEnergy > 0) return false;
  meter->IsHalvraInGame = false;
  // Exit drains too; there the machine has not left the calling state, so the result is false.
  const bool alreadyLeaving = StateID == static_cast<int32_t>(HalvraStateType::Exit);
  if (StateMachine) StateMachine->ChangeState(HalvraStateType::Exit);
  return !alreadyLeaving;
}

eng::Transform* HalvraBaseState::FindNearestActiveEnemy() {
  DataController* data = MyDataController.Get();
  eng::Transform* body = Body();
  if (!data || !body) return nullptr;
  // Cleared first, so a search that finds nobody leaves no old target behind.
  data->NearestEnemy = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const eng::Vector3 here = body->position();
  for (Controller_Enemy* enemy : eng::World::FindAll<Controller_Enemy>()) {
    eng::GameObject& g = enemy->gameObject();
    if (!g.activeInHierarchy() || !g.CompareTag("Enemy")) continue;
    const eng::Vector3 p = g.transform().position();
    if (p.x > kSearchLimitX || enemy->EnemyCurrentHealth <= 0) continue;
    // Strictly nearer: of two at the same distance the earlier one stays.
    float d = eng::Vector3::Distance(here, p);
    if (d < best) {
      best = d;
      data->NearestEnemy = &g.transform();
    }
  }
  return data->NearestEnemy.Get();
}

void HalvraBaseState::MoveToTargetEnemy() {
  Timer += eng::Time::deltaTime;
  if (Timer >= FindInterval) {
    Timer = 0;
    FindNearestActiveEnemy();
  }
  DataController* data = MyDataController.Get();
  if (data && data->NearestEnemy) MoveTowardsEnemy();
}

void HalvraBaseState::MoveTowardsEnemy() {
  DataController* data = MyDataController.Get();
  eng::Transform* body = Body();
  eng::Transform* target = data ? data->NearestEnemy.Get() : nullptr;
  if (!target || !body) return;
  const eng::Vector3 goal = target->position();
  eng::Vector3 here = body->position();
  // The sign is forced onto the size of the original scale, so its own sign does not matter; at
  // equal x the facing stays as it was.
  if (goal.x < here.x) body->SetLocalScale({-std::fabs(_originalXScale), body->localScale.y, body->localScale.z});
  if (goal.x > here.x) body->SetLocalScale({std::fabs(_originalXScale), body->localScale.y, body->localScale.z});
  here = eng::Vector3::MoveTowards(here, goal, MoveSpeed * eng::Time::deltaTime);
  body->SetPosition(here);
  // Tested after the step. With the same z, offsets of 0.7 and 0.25 give a distance of about 0.74
  // and start the attack; 0.7 and 0.3 give about 0.76, but the height difference is too large.
  if (std::fabs(goal.x - here.x) <= kReachX && eng::Vector3::Distance(goal, here) < kReach &&
      std::fabs(goal.y - here.y) <= kReachY && StateMachine)
    StateMachine->ChangeState(HalvraStateType::AttackManager);
}

eng::Transform* HalvraBaseState::Body() const {
  DataController* data = MyDataController.Get();
  return data ? &data->transform() : nullptr;
}

UI_SummonHalvra* HalvraBaseState::Meter() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->MyUiSummonHalvra.Get() : nullptr;
}

void HalvraBaseState::PlayAnimation(const std::string& name) const {
  if (HeroSpineAnimation* a = MyHeroSpineAnimation.Get()) a->PlayAnimaton(name);
}

void HalvraBaseState::SetLoop(bool loop) const {
  if (HeroSpineAnimation* a = MyHeroSpineAnimation.Get()) a->SetAnimationLoop(loop);
}

bool HalvraBaseState::AnimationComplete() const {
  HeroSpineAnimation* a = MyHeroSpineAnimation.Get();
  return a && a->SpineAnimationIsComplete();
}

void HalvraBaseState::ResetCombos() {
  if (auto* manager = GetOrSetOhterStateData<HalvraAtkManager>(HalvraStateType::AttackManager)) {
    manager->AtkCombo1 = 1;
    manager->AtkCombo2 = 1;
  }
}

bool HalvraBaseState::TargetGone() const {
  DataController* data = MyDataController.Get();
  eng::Transform* target = data ? data->NearestEnemy.Get() : nullptr;
  // Health is not looked at: a target at 0 health counts as present while its object is active.
  return !target || !target->gameObject().activeInHierarchy();
}

}  // namespace game
