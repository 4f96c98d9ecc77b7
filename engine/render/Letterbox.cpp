/*
 * Scales the logical screen evenly and centres it, with both point mappings and the viewport
 * derived from one scale and offset.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace eng {

Letterbox Letterbox::Fit(float w, float h) {
  Letterbox box;
  // The negated test also catches NaN sizes, which return the default box.
  if (!(w > 0 && h > 0)) return box;
  box.windowWidth = w;
  box.windowHeight = h;
  // The smaller ratio fits both ways: 1280 x 1024 gives scale 0.667, a 1280 x 720 picture and bars
  // of 152.
  box.scale = std::min(w / Camera::kLogicalWidth, h / Camera::kLogicalHeight);
  box.offset = {(w - Camera::kLogicalWidth * box.scale) / 2, (h - Camera::kLogicalHeight * box.scale) / 2};
  return box;
}

Vector2 Letterbox::WindowToLogical(Vector2 window) const { return (window - offset) / scale; }

Vector2 Letterbox::LogicalToWindow(Vector2 logical) const { return logical * scale + offset; }

Rect Letterbox::Viewport() const {
  return {offset.x, offset.y, Camera::kLogicalWidth * scale, Camera::kLogicalHeight * scale};
}

bool Letterbox::ContainsWindowPoint(Vector2 window) const { return Viewport().Contains(window); }

}  // namespace eng
