/*
 * Turns the pointer state that the hooks record, together with the interactable flag, into one
 * tint for the layout to apply.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Color Selectable::CurrentTint() const {
  // The tests run from strongest to weakest, so a disabled widget under a held pointer still shows
  // the disabled tint.
  if (!IsInteractable()) return colors.disabled;
  if (pointerDown_ && pointerInside_) return colors.pressed;
  if (pointerInside_) return colors.highlighted;
  return colors.normal;
}

// The canvas's layout tints the widgets it holds.
void Selectable::OnEnable() { RectTransform::LayoutChanged(); }

void Selectable::MarkDestroyed() {
  Component::MarkDestroyed();
  RectTransform::LayoutChanged();
}

void Selectable::OnDisable() {
  // An element switched off mid-press may get no exit or release, so both flags are cleared to
  // keep it from coming back pressed.
  pointerInside_ = false;
  pointerDown_ = false;
  RectTransform::LayoutChanged();
}

}  // namespace eng
