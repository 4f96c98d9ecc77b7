#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A text label laid out inside the element's rectangle (UTF-8; Chinese needs the CJK face,
/// see Font). Labels do not take the pointer unless raycastTarget is set.
class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Height of the letters in canvas units.
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1;
  /// A drop shadow under the letters when its alpha is above 0.
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{2, -2};

  void Emit(const Canvas& canvas, DrawList& list) const override;
};

}  // namespace eng
