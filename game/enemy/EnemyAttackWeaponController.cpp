#include "game/enemy/EnemyAttackWeaponController.h"

#include "engine/core/Time.h"
#include "game/hero/DataController.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& picture, bool shown) {
  if (eng::GameObject* g = picture.Get()) g->SetActive(shown);
}
}  // namespace

void EnemyAttackWeaponController::Init(DataController* controller_Hero, float attack, const std::string& name) {
  Hero = controller_Hero;
  Attack = attack;
  inFlight_ = controller_Hero != nullptr;
  const eng::Vector3 own = transform().position();
  if (controller_Hero) {
    const eng::Vector3 h = controller_Hero->transform().position();
    target = {h.x, h.y + 0.3f, own.z};
  } else {
    target = own;
  }
  if (name == "Enemy_Fizzlet") Show(iamgeEnemy_Fizzlet, true);
  if (name == "Enemy_Grindle") Show(iamgeEnemy_Grindle, true);
  if (name == "Enemy_Pruddle") Show(iamgeEnemy_Pruddle, true);
}

void EnemyAttackWeaponController::Update() {
  // A weapon whose hero was destroyed in flight still falls to its point and disappears
  // there, rather than hanging in the air for the rest of the battle.
  if (!inFlight_) return;
  const eng::Vector3 p = eng::Vector3::MoveTowards(transform().position(), target, kSpeed * eng::Time::deltaTime);
  transform().SetPosition(p);
  if (eng::Vector3::Distance(p, target) < kArrivalDistance) {
    if (DataController* hero = Hero.Get()) hero->BeHit(Attack);
    gameObject().SetActive(false);
  }
}

void EnemyAttackWeaponController::OnDisable() {
  Hero = nullptr;
  inFlight_ = false;
  Show(iamgeEnemy_Fizzlet, false);
  Show(iamgeEnemy_Grindle, false);
  Show(iamgeEnemy_Pruddle, false);
}

}  // namespace game
