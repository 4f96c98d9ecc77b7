#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;
class DrawList;
class RectTransform;

/// Something a canvas draws inside its object's rectangle; with raycastTarget it also takes
/// the pointer (the topmost one under the pointer gets the press).
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  /// Multiplier a Selectable sets for its state (hover, pressed, disabled).
  Color stateTint = Color::White();

  /// The colour drawn: color times the state tint.
  Color DrawColor() const { return color * stateTint; }
  /// The RectTransform on the same object, or nullptr.
  RectTransform* rectTransform() const;
  /// Adds the graphic's triangles or text to the list, mapped by its canvas.
  virtual void Emit(const Canvas& canvas, DrawList& list) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void MarkDestroyed() override;
};

}  // namespace eng
