#include "game/hero/HeroAttackRaycastDetection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKind.h"

namespace game {

void HeroAttackRaycastDetection::Awake() { controller_Hero = GetComponent<Controller_Hero>(); }

void HeroAttackRaycastDetection::Update() {
  Controller_Hero* hero = controller_Hero.Get();
  if (!hero) return;
  const HeroKind& kind = hero->Kind();
  if (kind.detection == HeroKind::Detection::NearestTwo) {
    // The search walks every enemy, so it runs on an interval, and only while it can matter.
    if (hero->state == State_Easy::Idle || hero->state == State_Easy::Attack) {
      Timer += eng::Time::deltaTime;
      if (Timer >= FindInterval) {
        Timer = 0;
        FindNearestActiveEnemy();
      }
    }
    return;
  }
  if (hero->weapon == WeaponType::weapon_Melee_阔刀) {
    AttackDetection_阔刀();
    return;
  }
  if (kind.detection == HeroKind::Detection::None) return;
  AttackDetection();
}

void HeroAttackRaycastDetection::AttackDetection() {
  Controller_Hero* hero = controller_Hero.Get();
  eng::Vector3 p = transform().position();
  eng::RaycastHit2D hit =
      eng::Physics2D::Raycast({p.x + rayOffset.x, p.y + rayOffset.y}, direction_Other, rayDistance, targetLayer);
  if (!hit) {
    if (hero->state == State_Easy::Attack) hero->ChangeState(State_Easy::Idle);
    return;
  }
  eng::Transform& target = hit.collider->transform();
  if (target.position().x > kFieldRightEdge) return;
  if (hero->state == State_Easy::Idle && hero->Kind().attacksOnSight) hero->ChangeState(State_Easy::Attack);
  EnemyTransform = &target;
}

void HeroAttackRaycastDetection::AttackDetection_阔刀() {
  Controller_Hero* hero = controller_Hero.Get();
  eng::Vector3 p = transform().position();
  eng::Vector2 center{p.x + offset_阔刀.x, p.y + offset_阔刀.y};
  if (eng::BoxCollider2D* found = eng::Physics2D::OverlapBox(center, kBroadswordBox, 0, targetLayer)) {
    if (hero->state == State_Easy::Idle) hero->ChangeState(State_Easy::Attack);
    EnemyTransform = &found->transform();
  } else if (hero->state == State_Easy::Attack) {
    hero->ChangeState(State_Easy::Idle);
  }
}

void HeroAttackRaycastDetection::FindNearestActiveEnemy() {
  Controller_Hero* hero = controller_Hero.Get();
  if (!hero) return;
  eng::Vector3 me = transform().position();
  struct Candidate {
    eng::GameObject* object;
    float distance;
  };
  // The two nearest, the earlier one first on a tie (what a stable sort by distance puts first).
  Candidate best[2] = {{nullptr, 0}, {nullptr, 0}};
  size_t count = 0;
  // Every live enemy controller, in creation order: the same set as the objects tagged
  // "Enemy", without walking every object of the scene each frame.
  eng::World::VisitAll<Controller_Enemy>([&](Controller_Enemy& controller) {
    // The tests are pure, so the cheapest come first: the pool's dead enemies fail on their
    // health without their objects being read.
    if (controller.EnemyCurrentHealth <= 0) return;
    eng::GameObject* enemy = &controller.gameObject();
    if (!enemy->activeInHierarchy()) return;
    eng::Vector3 at = controller.transform().position();
    // Rows do not matter: the curving shot can reach a neighbouring row.
    if (at.x >= kFieldRightEdge || std::fabs(at.x - me.x) >= kHomingReachX || !enemy->CompareTag("Enemy")) return;
    const Candidate c{enemy, eng::Vector3::Distance(at, me)};
    if (count == 0 || c.distance < best[0].distance) {
      best[1] = best[0];
      best[0] = c;
    } else if (count == 1 || c.distance < best[1].distance) {
      best[1] = c;
    }
    ++count;
  });
  const size_t found = std::min<size_t>(count, 2);
  DataController* data = hero->MyDataController.Get();
  if (data) {
    data->targetList.clear();
    for (size_t i = 0; i < found; ++i) data->targetList.emplace_back(best[i].object);
  }
  if (found > 0)
    hero->ChangeState(State_Easy::Attack);
  else if (hero->state == State_Easy::Attack)
    hero->ChangeState(State_Easy::Idle);
}

}  // namespace game
