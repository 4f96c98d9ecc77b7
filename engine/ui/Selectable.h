#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// Tints of a widget's target graphic by state.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.92f, 0.92f, 0.92f, 1};
  Color pressed{0.76f, 0.76f, 0.76f, 1};
  Color disabled{0.6f, 0.6f, 0.6f, 0.55f};
};

/// Base of the widgets the pointer can operate. The UI event stage calls the pointer hooks
/// on the topmost widget under the pointer; a widget that is not interactable still blocks
/// the pointer but ignores it.
class Selectable : public Component {
 public:
  bool interactable = true;
  /// The graphic tinted by state (usually the widget's background image).
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  /// The RectTransform on the same object, or nullptr.
  RectTransform* rectTransform() const;
  /// Interactable, enabled and on an active object.
  bool IsInteractable() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  /// The tint for the current state.
  Color CurrentTint() const;

  void OnPointerEnter() override { pointerInside_ = true; }
  void OnPointerExit() override { pointerInside_ = false; }
  void OnPointerDown() override { pointerDown_ = true; }
  void OnPointerUp() override { pointerDown_ = false; }
  void OnEnable() override;
  void OnDisable() override;
  /// Pressed and released over the same widget.
  virtual void OnPointerClick() {}
  /// The pointer moved while this widget holds the press (logical screen pixels).
  virtual void OnDrag(Vector2 /*screen*/) {}
  /// The press started here, at this screen point (before OnPointerDown's bookkeeping).
  virtual void OnPress(Vector2 /*screen*/) {}

 protected:
  void MarkDestroyed() override;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace eng
