#include "game/placement/RemoveHero.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/placement/SelectHero.h"

namespace game {

void RemoveHero::OnEnable() {
  // Appear under the pointer at once rather than where the tool was last put away.
  mouseWorldPos = SelectHero::PointerWorldPosition();
  transform().SetPosition(mouseWorldPos);
}

void RemoveHero::Update() {
  mouseWorldPos = SelectHero::PointerWorldPosition();
  transform().SetPosition(mouseWorldPos);
  if (eng::Input::GetMouseButtonUp(eng::Input::kLeft)) gameObject().SetActive(false);
}

}  // namespace game
