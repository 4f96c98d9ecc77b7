#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace eng {
namespace {

constexpr float kW = Camera::kLogicalWidth;
constexpr float kH = Camera::kLogicalHeight;

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

float SafeDiv(float a, float b) { return std::fabs(b) > 1e-6f ? a / b : 0.f; }

void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
  const GameObject& g = t.gameObject();
  if (!g.activeInHierarchy() || g.IsDestroyed()) return;
  for (Graphic* gr : g.GetComponents<Graphic>())
    if (gr->enabled()) out.push_back(gr);
  for (Transform* child : t.children()) CollectGraphics(*child, out);
}

}  // namespace

struct CanvasLayout {
  // An element's frame during layout: the canvas point of its pivot, its cumulative scale,
  // its unscaled size and its pivot.
  struct Frame {
    Vector2 origin;
    Vector2 scale{1, 1};
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
  };

  // Widgets show their state: tints, a toggle's check, a slider's fill.
  static void Tint(const GameObject& g) {
    for (Selectable* s : g.GetComponents<Selectable>()) {
      if (Graphic* target = s->targetGraphic.Get()) target->stateTint = s->CurrentTint();
      if (s->Is<Toggle>()) static_cast<Toggle*>(s)->UpdateGraphic();
      if (s->Is<Slider>()) static_cast<Slider*>(s)->UpdateVisuals();
    }
  }

  static void Node(const Canvas& canvas, Transform& t, const Frame& parent) {
    GameObject& g = t.gameObject();
    if (!g.activeSelf() || g.IsDestroyed()) return;
    RectTransform* rt = g.GetComponent<RectTransform>();
    // An object without a RectTransform fills its parent, so grouping objects need none.
    Vector2 anchorMin = rt ? rt->anchorMin : Vector2{0, 0};
    Vector2 anchorMax = rt ? rt->anchorMax : Vector2{1, 1};
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    Vector2 anchored = rt ? rt->anchoredPosition : Vector2{};
    Vector2 delta = rt ? rt->sizeDelta : Vector2{};

    Vector2 parentMin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    Vector2 aMin = parentMin + Mul(anchorMin, parent.size);
    Vector2 aMax = parentMin + Mul(anchorMax, parent.size);
    Vector2 size = (aMax - aMin) + delta;
    Vector2 pivotLocal = aMin + Mul(aMax - aMin, pivot) + anchored;

    if (rt && rt->laidOut_ && !(t.localPosition == rt->writtenLocal_)) {
      // Code moved the transform since the last layout: keep the move as an offset.
      Vector2 now = canvas.WorldToCanvas(t.position());
      Vector2 expected = parent.origin + Mul(pivotLocal, parent.scale);
      Vector2 shift{SafeDiv(now.x - expected.x, parent.scale.x), SafeDiv(now.y - expected.y, parent.scale.y)};
      rt->anchoredPosition += shift;
      pivotLocal += shift;
    }

    Frame f;
    f.origin = parent.origin + Mul(pivotLocal, parent.scale);
    f.scale = Mul(parent.scale, {t.localScale.x, t.localScale.y});
    f.size = size;
    f.pivot = pivot;
    t.SetPosition(canvas.CanvasToWorld(f.origin));
    if (rt) {
      float w = std::fabs(size.x * f.scale.x), h = std::fabs(size.y * f.scale.y);
      rt->canvasRect_ = {f.origin.x - pivot.x * w, f.origin.y - pivot.y * h, w, h};
      rt->size_ = size;
      rt->writtenLocal_ = t.localPosition;
      rt->laidOut_ = true;
    }
    Tint(g);
    for (Transform* child : t.children()) Node(canvas, *child, f);
  }

  static void Root(Canvas& canvas) {
    Vector2 sz = canvas.size();
    auto* own = canvas.GetComponent<RectTransform>();
    Frame root;
    root.size = sz;
    root.pivot = own && !canvas.isScreenSpace() ? own->pivot : Vector2{0.5f, 0.5f};
    root.origin = Mul(root.pivot, sz);
    // A screen canvas sits on its camera's plane (or at the screen's pixels for overlay).
    if (canvas.isScreenSpace()) canvas.transform().SetPosition(canvas.CanvasToWorld(root.origin));
    if (own) {
      own->canvasRect_ = {0, 0, sz.x, sz.y};
      own->size_ = sz;
      own->writtenLocal_ = canvas.transform().localPosition;
      own->laidOut_ = true;
    }
    Tint(canvas.gameObject());
    for (Transform* child : canvas.transform().children()) Node(canvas, *child, root);
  }
};

Camera* Canvas::camera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

Vector2 Canvas::size() const {
  if (isScreenSpace()) return {kW, kH};
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->sizeDelta : Vector2{100, 100};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  if (isScreenSpace()) return {p.x, kH - p.y};
  if (Camera* cam = camera()) return Vector2(cam->WorldToScreenPoint(CanvasToWorld(p)));
  return {p.x, kH - p.y};
}

bool Canvas::ScreenToCanvas(Vector2 s, Vector2& out) const {
  if (isScreenSpace()) {
    out = {s.x, kH - s.y};
    return true;
  }
  Camera* cam = camera();
  if (!cam) return false;
  // The camera looks along z and world canvases only turn about z, so the pointer's ray
  // meets the canvas plane at the same x and y.
  out = WorldToCanvas(cam->ScreenToWorldPoint({s.x, s.y, 0}));
  return true;
}

Vector3 Canvas::CanvasToWorld(Vector2 p) const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return {p.x, kH - p.y, 0};
    case RenderMode::ScreenSpaceCamera:
      if (Camera* cam = camera()) return cam->ScreenToWorldPoint({p.x, kH - p.y, planeDistance});
      return {p.x, kH - p.y, 0};
    case RenderMode::WorldSpace:
      break;
  }
  Vector2 sz = size();
  auto* rt = GetComponent<RectTransform>();
  Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  return transform().TransformPoint({p.x - pivot.x * sz.x, p.y - pivot.y * sz.y, 0});
}

Vector2 Canvas::WorldToCanvas(Vector3 w) const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return {w.x, kH - w.y};
    case RenderMode::ScreenSpaceCamera:
      if (Camera* cam = camera()) {
        Vector3 s = cam->WorldToScreenPoint(w);
        return {s.x, kH - s.y};
      }
      return {w.x, kH - w.y};
    case RenderMode::WorldSpace:
      break;
  }
  Vector2 sz = size();
  auto* rt = GetComponent<RectTransform>();
  Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  Vector3 local = transform().InverseTransformPoint(w);
  return {local.x + pivot.x * sz.x, local.y + pivot.y * sz.y};
}

float Canvas::ScreenScale() const {
  if (isScreenSpace()) return 1;
  return Vector2::Distance(CanvasToScreen({0, 0}), CanvasToScreen({0, 1}));
}

void Canvas::Layout() { CanvasLayout::Root(*this); }

void Canvas::LayoutAll() {
  for (Canvas* c : RootCanvases()) c->Layout();
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : World::FindAll<Canvas>()) {
    if (!c->isActiveAndEnabled()) continue;
    bool nested = false;
    for (Transform* p = c->transform().parent(); p && !nested; p = p->parent())
      if (p->gameObject().GetComponent<Canvas>()) nested = true;
    if (!nested) out.push_back(c);
  }
  return out;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> all = RootCanvases();
  Camera* main = Camera::main();
  float eyeZ = main ? main->transform().position().z : 0;
  auto group = [](const Canvas* c) {
    return c->renderMode == RenderMode::WorldSpace ? 0 : c->renderMode == RenderMode::ScreenSpaceCamera ? 1 : 2;
  };
  std::stable_sort(all.begin(), all.end(), [&](const Canvas* a, const Canvas* b) {
    if (group(a) != group(b)) return group(a) < group(b);
    int la = SortingLayer::IndexOf(a->sortingLayerName), lb = SortingLayer::IndexOf(b->sortingLayerName);
    if (la != lb) return la < lb;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (group(a) == 0) {
      float da = a->transform().position().z - eyeZ, db = b->transform().position().z - eyeZ;
      if (da != db) return da > db;
    }
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return all;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  CollectGraphics(transform(), out);
  return out;
}

void Canvas::Emit(DrawList& list) const {
  for (Graphic* g : GraphicsInDrawOrder()) g->Emit(*this, list);
}

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  return Vector2(cam->WorldToScreenPoint(world));
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
  Canvas* c = rect.canvas();
  Vector2 p;
  if (!c || !c->ScreenToCanvas(screen, p)) return false;
  Rect r = rect.canvasRect();
  Vector2 pivotPoint{r.x + rect.pivot.x * r.width, r.y + rect.pivot.y * r.height};
  local = p - pivotPoint;
  return true;
}

}  // namespace RectTransformUtility

}  // namespace eng
