#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// Which graphics and widgets a canvas holds is part of what its layout saw.
void Graphic::OnEnable() { RectTransform::LayoutChanged(); }
void Graphic::OnDisable() { RectTransform::LayoutChanged(); }
void Graphic::MarkDestroyed() {
  Component::MarkDestroyed();
  RectTransform::LayoutChanged();
}

}  // namespace eng
