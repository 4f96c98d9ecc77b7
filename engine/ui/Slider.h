#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

/// A value between minValue and maxValue set by pressing or dragging along the slider.
/// Listeners hear only real changes. The fill rectangle's anchors follow the value (from
/// the left), and the handle's anchors sit at the value.
class Slider final : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Sets the value (clamped, rounded when wholeNumbers); listeners hear it when it changed.
  void SetValue(float v);
  /// Sets the value without telling the listeners.
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  /// Moves the fill and handle rectangles to the value.
  void UpdateVisuals();

  void OnPress(Vector2 screen) override;
  void OnDrag(Vector2 screen) override;
  void Awake() override { UpdateVisuals(); }

 private:
  float Clean(float v) const;
  void SetFromScreen(Vector2 screen);
  float value_ = 0;
};

}  // namespace eng
