#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Rect RectTransform::ScreenRect() const {
  Canvas* c = canvas();
  if (!c || !laidOut_) return {};
  Vector2 a = c->CanvasToScreen({canvasRect_.x, canvasRect_.y});
  Vector2 b = c->CanvasToScreen({canvasRect_.xMax(), canvasRect_.yMax()});
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Canvas* c = canvas();
  const Rect& r = canvasRect_;
  if (!c) return {};
  return {c->CanvasToWorld({r.x, r.y}), c->CanvasToWorld({r.x, r.yMax()}), c->CanvasToWorld({r.xMax(), r.yMax()}),
          c->CanvasToWorld({r.xMax(), r.y})};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Canvas* c = canvas();
  Vector2 p;
  return c && laidOut_ && c->ScreenToCanvas(screen, p) && canvasRect_.Contains(p);
}

}  // namespace eng
