/*
 * Passes a click to the listeners only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng
