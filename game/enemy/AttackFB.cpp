/*
 * Hides both pictures before showing one, so a reused object does not keep the picture of its
 * previous showing.
 */
#include "game/enemy/AttackFB.h"

#include "engine/core/Random.h"

namespace game {

void AttackFB::OnEnable() {
  eng::Transform* c = transform().Find("C");
  eng::Transform* x = transform().Find("X");
  if (c) c->gameObject().SetActive(false);
  if (x) x->gameObject().SetActive(false);
  eng::Transform* shown = eng::Random::Range(0, 2) == 0 ? x : c;
  if (shown) shown->gameObject().SetActive(true);
}

}  // namespace game
