#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

/// Calls its click listeners when pressed and released over it while interactable.
class Button final : public Selectable {
 public:
  UIEvent<> onClick;

  void OnPointerClick() override;
};

}  // namespace eng
