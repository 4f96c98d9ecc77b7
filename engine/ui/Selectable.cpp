#include "engine/ui/Selectable.h"

namespace eng {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Color Selectable::CurrentTint() const {
  if (!IsInteractable()) return colors.disabled;
  if (pointerDown_ && pointerInside_) return colors.pressed;
  if (pointerInside_) return colors.highlighted;
  return colors.normal;
}

void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
}

}  // namespace eng
