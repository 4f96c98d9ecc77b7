/*
 * Counts game time while the effect is active and deactivates it when coolDowns is reached; a
 * separate call sets how its renderer is sorted.
 */
#include "game/ui/Controller_VFX.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

void Controller_VFX::Awake() { _renderer = GetComponent<eng::Renderer>(); }

void Controller_VFX::SetSorting(const std::string& sortingLayer, int sortingOrder) {
  // An effect's look may sit on a child object rather than the root.
  eng::Renderer* renderer = _renderer.Get();
  if (!renderer) renderer = gameObject().GetComponentInChildren<eng::Renderer>(true);
  if (!renderer) return;
  renderer->sortingLayerName = sortingLayer;
  renderer->sortingOrder = sortingOrder;
}

void Controller_VFX::Update() {
  currentCoolDowns += eng::Time::deltaTime;
  if (coolDowns <= currentCoolDowns) {
    gameObject().SetActive(false);
    currentCoolDowns = 0;
  }
}

// Covers an effect hidden from outside before its time, which would otherwise start its next
// showing with part of its life already spent.
void Controller_VFX::OnDisable() { currentCoolDowns = 0; }

}  // namespace game
