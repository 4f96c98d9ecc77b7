/*
 * Keeps one number inside a range and mirrors it in the anchors of the fill and handle. Pointer
 * presses and drags go through SetFromScreen to SetNormalizedValue and SetValue, which cleans the
 * number, moves the visuals and then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::Clean(float v) const {
  // NaN would pass through the clamp and never equal value_, so each set would count as a change.
  if (std::isnan(v)) v = minValue;
  // The bounds are sorted because std::clamp needs lo <= hi, while minValue may be the larger for
  // a reversed slider.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  // Compares the cleaned value, so dragging on past the end of the track stays silent.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Only the x anchors move: with a range of 0 to 10 and a value of 2.5, the fill spans 0 to
    // 0.25 of its parent.
    fill->SetAnchors({0, fill->anchorMin.y}, {t, fill->anchorMax.y});
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->SetAnchors({t, handle->anchorMin.y}, {t, handle->anchorMax.y});
  }
}

void Slider::SetFromScreen(Vector2 screen) {
  if (!IsInteractable()) return;
  // The track is the parent of the handle when there is one, else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.Get(); h && h->transform().parent())
    track = h->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Rect r = track->ScreenRect();
  // A track without width gives no position to divide by, so the value stays as it is.
  if (r.width <= 0) return;
  SetNormalizedValue((screen.x - r.x) / r.width);
}

void Slider::OnPress(Vector2 screen) { SetFromScreen(screen); }

void Slider::OnDrag(Vector2 screen) { SetFromScreen(screen); }

}  // namespace eng
