/*
 * Runs one champion attack from animation events: entering subscribes to the animation's attack,
 * skill and sound events, and the attack event is what deals damage, through HitTarget. When the
 * animation completes, the update hands over to AttackManager, which picks the following attack; a
 * lost or defeated target sends the machine to Idle instead. Subscriptions are held as ids and
 * dropped on exit and on destruction.
 */
#include "game/champion/HalvraAtk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/champion/HalvraAtkManager.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"

namespace game {

HalvraAtk::~HalvraAtk() { Unsubscribe(); }

void HalvraAtk::Enter() {
  HalvraBaseState::Enter();
  if (HeroSpineAnimation* a = MyHeroSpineAnimation.Get()) {
    // Drops handlers left from an earlier entry: their ids are about to be overwritten, and
    // without them they could not be removed.
    Unsubscribe();
    attackId_ = a->AddAttackEventTriggered([this] { OnHeroAttack(); });
    skillId_ = a->AddSkillEventTriggered([this] { OnHeroSkill(); });
    sfxId_ = a->AddPlaySFXTriggered([this] { OnPlaySFX(); });
  }
  // The attack animation that the concrete state plays next runs once.
  SetLoop(false);
}

void HalvraAtk::StateUpdate() {
  // True means the machine has just gone to Exit; carrying on could pull it back into
  // AttackManager.
  if (DrainEnergy()) return;
  if (AnimationComplete()) StateMachine->ChangeState(HalvraStateType::AttackManager);
}

void HalvraAtk::Exit() { Unsubscribe(); }

void HalvraAtk::Unsubscribe() {
  if (HeroSpineAnimation* a = MyHeroSpineAnimation.Get()) {
    if (attackId_) a->RemoveAttackEventTriggered(attackId_);
    if (skillId_) a->RemoveSkillEventTriggered(skillId_);
    if (sfxId_) a->RemovePlaySFXTriggered(sfxId_);
  }
  attackId_ = skillId_ = sfxId_ = 0;
}

void HalvraAtk::OnHeroAttack() { HitTarget(); }

bool HalvraAtk::HitTarget() {
  DataController* data = MyDataController.Get();
  eng::Transform* target = data ? data->NearestEnemy.Get() : nullptr;
  if (!target) {
    StateMachine->ChangeState(HalvraStateType::Idle);
    return false;
  }
  const float damage = data->CurrentCardData.Atk;
  Controller_Enemy* targetEnemy = target->gameObject().GetComponent<Controller_Enemy>();
  if (data->IsFristState) {
    // No reach test: a target that walked off is still struck by the rest of the combo.
    if (targetEnemy) targetEnemy->BeHit(damage);
  } else {
    const eng::Vector3 here = data->transform().position();
    for (Controller_Enemy* enemy : eng::World::FindAll<Controller_Enemy>()) {
      eng::GameObject& g = enemy->gameObject();
      if (!g.activeInHierarchy() || !g.CompareTag("Enemy")) continue;
      // Measured from the champion, not from the target, and the limit itself is excluded: an
      // enemy at 1.4 is struck, one at exactly 1.5 is not.
      if (eng::Vector3::Distance(g.transform().position(), here) < kForm2Radius) enemy->BeHit(damage);
    }
  }
  // A killing blow still returns true, so the caller shows its effect and sound even though the
  // machine has been sent to Idle.
  if (!targetEnemy || targetEnemy->EnemyCurrentHealth <= 0 || !target->gameObject().activeInHierarchy()) {
    data->NearestEnemy = nullptr;
    StateMachine->ChangeState(HalvraStateType::Idle);
  }
  return true;
}

HalvraAtkManager* HalvraAtk::Manager() {
  return GetOrSetOhterStateData<HalvraAtkManager>(HalvraStateType::AttackManager);
}

void HalvraAtk::Show(const eng::Ref<eng::GameObject>& effect) {
  eng::GameObject* g = effect.Get();
  if (!g) return;
  if (g->activeSelf()) g->SetActive(false);
  g->SetActive(true);
}

void HalvraAtk::ReleaseAhead(const eng::Prefab* effect, float ahead) const {
  eng::Transform* body = Body();
  if (!effect || !body) return;
  if (!ObjectPoolManager::FindPool(effect)) {
    eng::Log::Warning("HalvraAtk: the effect template has no object pool; it is not shown");
    return;
  }
  const eng::Vector3 p = body->position();
  // The sign of the x scale is the facing: with ahead 0.5, a body at x 2 with scale -1 releases
  // the effect at 1.5.
  ObjectPoolManager::Release(effect, {p.x + ahead * body->localScale.x, p.y, p.z});
}

void HalvraAtk::PlaySound(std::string_view list, std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(list, clip);
}

}  // namespace game
