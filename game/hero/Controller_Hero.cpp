/*
 * Drives a placed hero by its state and its animation. Awake gathers the sibling components, loads
 * the card record and applies the settings of the hero's kind; OnEnable subscribes to the
 * animation's attack and skill events, which lead to AttackEvent and SkillEvent. Each Update runs
 * the state logic, which plays animations and requests changes, then limits the health and handles
 * the mouse. Entering Die frees the cell at once, while DieLogic destroys the object later.
 */
#include "game/hero/Controller_Hero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/data/SOData_CardData.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroAttackEvent.h"
#include "game/hero/HeroKind.h"
#include "game/hero/HeroLevelUp.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/RemoveHero.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// A found record is cached by address, so the records must stay in place while heroes use them.
const HeroKind& Controller_Hero::Kind() const {
  if (kind_) return *kind_;
  // An unknown key is looked up again each time: its record may still be added.
  kind_ = HeroKinds::Find(heroName_);
  return kind_ ? *kind_ : HeroKinds::Of(heroName_);
}

// Awake copies the weapon and the skill flag from the kind, so a key set after Awake does not
// change those two.
void Controller_Hero::SetHeroName(std::string name) {
  heroName_ = std::move(name);
  kind_ = nullptr;
}

void Controller_Hero::Awake() {
  heroAttackEvent = GetComponent<HeroAttackEvent>();
  heroBoxCollider2D = GetComponent<eng::BoxCollider2D>();
  HeroSkillEvent = GetComponent<game::HeroSkillEvent>();
  HeroSpineAnimation = GetComponent<game::HeroSpineAnimation>();
  MyDataController = GetComponent<DataController>();
  if (eng::Transform* canvas = transform().Find("Canvas"))
    _heroLevelUp = canvas->gameObject().GetComponent<HeroLevelUp>();

  // Must follow the lookup of MyDataController, since the call returns silently without it.
  InitializeCardData();

  const HeroKind& kind = Kind();
  if (kind.weapon) weapon = *kind.weapon;
  if (kind.skillFromStart) IsLevel_Skill = true;
}

void Controller_Hero::InitializeCardData() {
  if (!cardData || !MyDataController) return;
  // Every match is applied, so with duplicates the last record wins.
  bool found = false;
  for (const CardData& record : cardData->cardDatas)
    if (record.Name == HeroName) {
      MyDataController->SetData(record);
      found = true;
    }
  // The hero still stands, with empty stats: a template whose key the card table lacks.
  if (!found) eng::Log::Error("Controller_Hero: the card table has no record named '" + HeroName + "'");
}

void Controller_Hero::OnEnable() {
  game::HeroSpineAnimation* anim = HeroSpineAnimation.Get();
  if (!anim) return;
  // The callbacks capture a handle instead of a bare this, so an event raised after the hero is
  // gone does nothing.
  eng::Ref<Controller_Hero> self(this);
  attackHandlerId = anim->AddAttackEventTriggered([self] {
    if (Controller_Hero* me = self.Get()) me->OnHeroAttack();
  });
  skillHandlerId = anim->AddSkillEventTriggered([self] {
    if (Controller_Hero* me = self.Get()) me->OnHeroSkill();
  });
}

// Each OnEnable adds new handlers, so without this removal a hero enabled twice would attack twice
// per event.
void Controller_Hero::OnDisable() {
  if (game::HeroSpineAnimation* anim = HeroSpineAnimation.Get()) {
    anim->RemoveAttackEventTriggered(attackHandlerId);
    anim->RemoveSkillEventTriggered(skillHandlerId);
  }
  attackHandlerId = skillHandlerId = 0;
}

void Controller_Hero::Start() {
  StateMachine_Easy::Start();
  ChangeState(State_Easy::Idle);
}

void Controller_Hero::Update() {
  StateMachine_Easy::Update();
  UpdateHealthValueImageLenght();
  if (isMouseIn) {
    if (eng::Input::GetMouseButtonUp(eng::Input::kLeft)) RemoveHero();
    if (eng::Input::GetMouseButtonDown(eng::Input::kLeft))
      if (HeroLevelUp* panel = _heroLevelUp.Get()) panel->Show();
  }
}

void Controller_Hero::SetSpineSortingLayer(const std::string& layer, int order) {
  sortingLayer = layer;
  sortingOrder = order;
  if (game::HeroSpineAnimation* anim = HeroSpineAnimation.Get()) {
    anim->SetSpineSortingLayer(layer, order);
    anim->SetAnimationLoop(true);
  }
}

void Controller_Hero::UpdateHealthValueImageLenght() {
  DataController* data = MyDataController.Get();
  if (!data) return;
  // The upper limit below is raised to at least -0.5, because std::clamp requires its low limit
  // not to exceed its high one.
  float maxHp = data->OriginalCardData.Hp;
  // Healing past the record is cut back here, every frame.
  data->CurrentCardData.Hp = std::clamp(data->CurrentCardData.Hp, -0.5f, std::max(maxHp, -0.5f));
  // With a record Hp of 200 and 50 left the length is 50 / 200 * 5 = 1.25. A record Hp of 0 gives
  // 0 instead of a division by zero.
  healthBarLength = maxHp != 0 ? data->CurrentCardData.Hp / maxHp * 5 : 0;
}

void Controller_Hero::IdleLogic() {
  if (game::HeroSpineAnimation* anim = HeroSpineAnimation.Get()) anim->PlayAnimaton("待机");
  // Homing kinds leave neither Idle nor Attack through this logic; the change has to be requested
  // elsewhere.
  if (Kind().homing) return;
  if (game::HeroSkillEvent* skill = HeroSkillEvent.Get(); skill && skill->isSkillOK) ChangeState(State_Easy::Skill);
}

void Controller_Hero::AttackLogic() {
  game::HeroSpineAnimation* anim = HeroSpineAnimation.Get();
  if (!anim) return;
  const HeroKind& kind = Kind();
  if (kind.attackAnimation) anim->PlayAnimaton(kind.attackAnimation);
  // A finished attack animation leads to Skill when the skill is ready, otherwise back to Idle.
  if (anim->SpineAnimationIsComplete() && !kind.homing) {
    if (game::HeroSkillEvent* skill = HeroSkillEvent.Get(); skill && skill->isSkillOK)
      ChangeState(State_Easy::Skill);
    else
      ChangeState(State_Easy::Idle);
  }
}

void Controller_Hero::SkillLogic() {
  game::HeroSpineAnimation* anim = HeroSpineAnimation.Get();
  const HeroKind& kind = Kind();
  if (kind.firesOwnSkill) {
    if (anim && kind.skillAnimation) anim->PlayAnimaton(kind.skillAnimation);
    // The crusher fires by itself, once per Skill state, and stays in Skill afterwards.
    if (!_isSkill) {
      _isSkill = true;
      if (HeroSkillEvent) HeroSkillEvent->FireSkill();
    }
    return;
  }
  // Without an animation nothing can report completion, so the state stays as it is.
  if (!anim) return;
  if (kind.skillAnimation) anim->PlayAnimaton(kind.skillAnimation);
  if (anim->SpineAnimationIsComplete()) ChangeState(State_Easy::Idle);
}

void Controller_Hero::DieLogic() {
  DTIME += eng::Time::deltaTime;
  game::HeroSpineAnimation* anim = HeroSpineAnimation.Get();
  if (anim && !Kind().endsInOwnBlast) anim->PlayAnimaton("死亡");
  if (heroBoxCollider2D) heroBoxCollider2D->SetEnabled(false);
  // A missing animation counts as complete, so such a hero is still destroyed.
  bool complete = anim ? anim->SpineAnimationIsComplete() : true;
  // Both conditions must hold: an animation of 0.6 seconds still waits for the full second, and
  // one of 1.8 seconds plays to its end.
  if (complete && DTIME >= 1) {
    _isSkill = false;
    DestroyHero();
  }
}

void Controller_Hero::OnState_Enter() {
  StateMachine_Easy::OnState_Enter();
  game::HeroSpineAnimation* anim = HeroSpineAnimation.Get();
  switch (state) {
    case State_Easy::Idle:
    case State_Easy::Attack:
      if (anim) anim->SetAnimationLoop(true);
      break;
    case State_Easy::Skill:
      if (anim) anim->SetAnimationLoop(false);
      break;
    case State_Easy::Die:
      if (anim) anim->SetAnimationLoop(false);
      // The cell is free at once, so another hero may stand there while this one fades.
      FreeCellIfOurs(false);
      // DieLogic counts up from here; time left over would shorten the one-second minimum.
      DTIME = 0;
      if (anim) anim->TMD();
      if (!Kind().endsInOwnBlast) {
        PlayDeathSound();
        // Release throws for a template without a pool, which would cut short whatever requested
        // the death, so the pool is looked up first.
        if (herodiep && ObjectPoolManager::FindPool(herodiep))
          ObjectPoolManager::Release(herodiep, transform().position());
      }
      break;
    default:
      break;
  }
}

void Controller_Hero::OnState_Exit() {
  StateMachine_Easy::OnState_Exit();
  // ChangeState has not assigned the new state yet, so this tests the state being left.
  if (state == State_Easy::Idle || state == State_Easy::Attack)
    if (game::HeroSpineAnimation* anim = HeroSpineAnimation.Get()) anim->SetAnimationLoop(false);
}

void Controller_Hero::AttackEvent() {
  HeroAttackEvent* attack = heroAttackEvent.Get();
  if (!attack) return;
  const HeroKind& kind = Kind();
  if (kind.homing) {
    DataController* data = MyDataController.Get();
    // With no target a homing hero fires nothing, and the repeat shot below is not scheduled
    // either.
    if (!data || data->targetList.empty()) return;
    attack->AttackEvent_Nessim(data->targetList.front().Get());
  } else {
    attack->AttackEvent();
  }
  if (IsLevel_Attribute && kind.attributeRepeatsShot) StartRoutine(LvelUpSpawnBllte(0.25f));
}

eng::Routine Controller_Hero::LvelUpSpawnBllte(float time) {
  co_await eng::WaitForSeconds{time};
  // Component and targets are read again after the wait, since either may have changed or gone in
  // the meantime.
  HeroAttackEvent* attack = heroAttackEvent.Get();
  if (!attack) co_return;
  if (Kind().homing) {
    DataController* data = MyDataController.Get();
    if (!data || data->targetList.empty()) co_return;
    // The second shot goes to the second target when there is one.
    eng::GameObject* target = data->targetList.size() >= 2 ? data->targetList[1].Get() : data->targetList[0].Get();
    attack->AttackEvent_Nessim(target);
  } else {
    attack->AttackEvent();
  }
}

void Controller_Hero::SkillEvent() {
  if (game::HeroSkillEvent* skill = HeroSkillEvent.Get()) skill->FireSkill();
}

// With false the cell is cleared whoever stands on it, as on entering Die. With true a cell held
// by another hero is left alone, while an empty one is simply cleared again.
void Controller_Hero::FreeCellIfOurs(bool onlyIfOurs) {
  PlacementGrid* cell = placementGrid.Get();
  if (!cell) return;
  // A new hero may already stand on the cell while this one fades; it keeps the cell.
  if (onlyIfOurs && cell->CurrentHero && cell->CurrentHero.Get() != &gameObject()) return;
  cell->CurrentHero = nullptr;
  cell->IsPlacement = false;
}

void Controller_Hero::PlayDeathSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "角色死亡.MP3");
}

// A click removes the hero only while the removal tool's object is active; without a GameManager
// or a tool it does nothing.
void Controller_Hero::RemoveHero() {
  GameManager* gm = GameManager::Instance();
  game::RemoveHero* tool = gm ? gm->removeHero.Get() : nullptr;
  if (tool && tool->gameObject().activeInHierarchy()) DestroyHero();
}

// Reached from DieLogic and from the removal tool. After a death the cell was already freed and
// may have a new occupant, hence the ownership check.
void Controller_Hero::DestroyHero() {
  FreeCellIfOurs(true);
  eng::Object::Destroy(&gameObject());
}

}  // namespace game
