/*
 * Holds an element's anchor values, answers queries about its last laid-out rectangle, and keeps
 * the change counter that all layouts share. Setters, enabling, disabling, destruction and
 * transform moves raise the counter unless Quiet is on. Queries map the stored rectangle through
 * the outermost canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
struct LayoutWatch {
  // Starts at 1 while a canvas remembers 0, so a canvas's first layout sees a difference.
  uint64_t changes = 1;
  bool quiet = false;
};
LayoutWatch& Watch() {
  static LayoutWatch w;
  return w;
}

// Bit for bit, so that writing the same value again is no change, and 0 after -0 is.
void Assign(Vector2& field, Vector2 value) {
  // A NaN written twice with the same bits also counts as no change, which == would report each
  // time.
  if (std::memcmp(&field, &value, sizeof value) == 0) return;
  field = value;
  RectTransform::LayoutChanged();
}
}  // namespace

uint64_t RectTransform::layoutChanges() { return Watch().changes; }

void RectTransform::LayoutChanged() {
  // Changes made while quiet are dropped, not counted later.
  if (!Watch().quiet) ++Watch().changes;
}

// A plain flag, not a nesting count: a single false ends it.
void RectTransform::Quiet(bool quiet) { Watch().quiet = quiet; }

void RectTransform::SetAnchorMin(Vector2 anchor) { Assign(anchorMin_, anchor); }
void RectTransform::SetAnchorMax(Vector2 anchor) { Assign(anchorMax_, anchor); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Assign(anchorMin_, min);
  Assign(anchorMax_, max);
}
void RectTransform::SetPivot(Vector2 p) { Assign(pivot_, p); }
void RectTransform::SetAnchoredPosition(Vector2 position) { Assign(anchoredPosition_, position); }
void RectTransform::SetSizeDelta(Vector2 size) { Assign(sizeDelta_, size); }

void RectTransform::OnEnable() {
  transform().AddWatcher(*this);
  LayoutChanged();
}

void RectTransform::OnDisable() {
  transform().RemoveWatcher(*this);
  LayoutChanged();
}

void RectTransform::OnTransformChanged() { LayoutChanged(); }

// At once, not when the memory goes at the end of the frame: from now on no layout may use it.
void RectTransform::MarkDestroyed() {
  Component::MarkDestroyed();
  LayoutChanged();
}

// With anchor {0, 1}, position {10, -10} and size {200, 50} in a 1920 x 1080 parent, the element
// spans x 10 to 210 and y 1020 to 1070.
void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  SetAnchors(anchor, anchor);
  SetPivot(anchor);
  SetAnchoredPosition(position);
  SetSizeDelta(size);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  SetAnchors({0, 0}, {1, 1});
  SetPivot({0.5f, 0.5f});
  // Left 10 and right 30 give a width delta of -40 and an offset of -10: in a 1920-wide parent, x
  // runs from 10 to 1890.
  SetSizeDelta({-(left + right), -(bottom + top)});
  SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  // Goes on past nested canvases, so the outermost one wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Rect RectTransform::ScreenRect() const {
  Canvas* c = canvas();
  if (!c || !laidOut_) return {};
  Vector2 a = c->CanvasToScreen({canvasRect_.x, canvasRect_.y});
  Vector2 b = c->CanvasToScreen({canvasRect_.xMax(), canvasRect_.yMax()});
  // Canvas y runs up and screen y down, so the corners swap vertically and must be sorted again.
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
  // The order matters: p is read only once ScreenToCanvas has succeeded.
  return c && laidOut_ && c->ScreenToCanvas(screen, p) && canvasRect_.Contains(p);
}

}  // namespace eng
