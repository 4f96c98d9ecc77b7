#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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
  // its unscaled size and its pivot. moved: it or something above it was recomputed in this
  // layout, so everything below is recomputed too.
  struct Frame {
    Vector2 origin;
    Vector2 scale{1, 1};
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    bool moved = true;

    std::array<float, 8> Values() const {
      return {origin.x, origin.y, scale.x, scale.y, size.x, size.y, pivot.x, pivot.y};
    }
    static Frame From(const std::array<float, 8>& v) {
      return {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}, false};
    }
  };

  // Every layout of a canvas gets its own number, so an element tells whether it was laid
  // out by that canvas's previous layout (and not before it was hidden, or under another).
  static uint64_t NextPass() {
    static uint64_t passes = 0;
    return ++passes;
  }

  // Bit for bit: a value that reads equal but is not (0 and -0) is recomputed.
  template <class A>
  static bool Same(const A& a, const A& b) {
    return std::memcmp(a.data(), b.data(), sizeof(typename A::value_type) * a.size()) == 0;
  }

  static std::array<float, 17> Inputs(const RectTransform& rt, const Transform& t) {
    return {rt.anchorMin.x,    rt.anchorMin.y,        rt.anchorMax.x,        rt.anchorMax.y, rt.pivot.x,
            rt.pivot.y,        rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y,
            t.localPosition.x, t.localPosition.y,     t.localPosition.z,     t.localScale.x, t.localScale.y,
            t.localScale.z,    t.localRotationZ};
  }

  // Widgets show their state: tints, a toggle's check, a slider's fill.
  static void TintOne(Selectable& s) {
    if (Graphic* target = s.targetGraphic.Get()) target->stateTint = s.CurrentTint();
    if (s.Is<Toggle>()) static_cast<Toggle&>(s).UpdateGraphic();
    if (s.Is<Slider>()) static_cast<Slider&>(s).UpdateVisuals();
  }

  static void Tint(const GameObject& g, std::vector<Ref<Component>>& tinted) {
    // By index, without a list: the components present when it starts.
    const auto& components = g.components();
    const size_t n = components.size();
    for (size_t i = 0; i < n && i < components.size(); ++i) {
      Component* c = components[i].get();
      if (!c->Is<Selectable>() || c->IsDestroyed()) continue;
      tinted.emplace_back(c);
      TintOne(*static_cast<Selectable*>(c));
    }
  }

  // The object's enabled graphics, for the pointer (its rectangle is laid out by now).
  static void Targets(const GameObject& g, RectTransform* rt, std::vector<Canvas::Target>& targets) {
    if (!rt) return;
    for (const auto& c : g.components())
      if (c->Is<Graphic>() && !c->IsDestroyed() && c->enabled())
        targets.push_back({Ref<Component>(c.get()), Ref<Component>(rt), rt->canvasRect_});
  }

  // The widgets the last walk tinted, again; false when that changed something a layout reads
  // (a slider's fill moved), so the tree must be walked after all.
  static bool Retint(const Canvas& canvas) {
    const uint64_t before = RectTransform::layoutChanges();
    for (const Ref<Component>& ref : canvas.tinted_)
      if (Component* c = ref.Get()) TintOne(*static_cast<Selectable*>(c));
    return RectTransform::layoutChanges() == before;
  }

  // The layout's own position writes, which its elements' watchers need not count.
  static void QuietSetPosition(Transform& t, Vector3 world) {
    RectTransform::Quiet(true);
    t.SetPosition(world);
    RectTransform::Quiet(false);
  }

  static void Node(Canvas& canvas, uint64_t pass, uint64_t previous, Transform& t, const Frame& parent) {
    GameObject& g = t.gameObject();
    if (!g.activeSelf() || g.IsDestroyed()) return;
    RectTransform* rt = g.GetComponent<RectTransform>();
    Frame f;
    if (rt && !parent.moved && rt->laidOut_ && rt->layoutPass_ == previous && rt->layoutParent_ == t.parent() &&
        Same(rt->layoutInputs_, Inputs(*rt, t))) {
      // Nothing it reads changed: the last layout's results stand.
      f = Frame::From(rt->layoutFrame_);
      rt->layoutPass_ = pass;
    } else {
      f = Place(canvas, t, rt, parent);
      if (rt) {
        rt->layoutInputs_ = Inputs(*rt, t);
        rt->layoutParent_ = t.parent();
        rt->layoutFrame_ = f.Values();
        rt->layoutPass_ = pass;
      }
    }
    Tint(g, canvas.tinted_);
    Targets(g, rt, canvas.targets_);
    for (Transform* child : t.children()) Node(canvas, pass, previous, *child, f);
  }

  // Computes an element's frame and writes its transform position.
  static Frame Place(const Canvas& canvas, Transform& t, RectTransform* rt, const Frame& parent) {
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
      rt->anchoredPosition_ += shift;
      pivotLocal += shift;
    }

    Frame f;
    f.origin = parent.origin + Mul(pivotLocal, parent.scale);
    f.scale = Mul(parent.scale, {t.localScale.x, t.localScale.y});
    f.size = size;
    f.pivot = pivot;
    f.moved = true;
    QuietSetPosition(t, canvas.CanvasToWorld(f.origin));
    if (rt) {
      float w = std::fabs(size.x * f.scale.x), h = std::fabs(size.y * f.scale.y);
      rt->canvasRect_ = {f.origin.x - pivot.x * w, f.origin.y - pivot.y * h, w, h};
      rt->size_ = size;
      rt->writtenLocal_ = t.localPosition;
      rt->laidOut_ = true;
    }
    return f;
  }

  // What the canvas's own placement depends on: its mode, size and pivot, its camera's view,
  // and the local values of its transform and every ancestor (and which they are).
  // The key's head: the values of the canvas and its camera, which no change count follows.
  using Head = std::array<float, 10>;
  static size_t KeyHead(const Canvas& canvas, const Frame& root, const Camera* cam, Head& head) {
    head = {static_cast<float>(canvas.renderMode),
            canvas.planeDistance,
            root.size.x,
            root.size.y,
            root.pivot.x,
            root.pivot.y};
    if (!cam) return 6;
    Vector3 eye = cam->transform().position();
    head[6] = eye.x, head[7] = eye.y, head[8] = eye.z, head[9] = cam->orthographicSize;
    return 10;
  }

  static void Key(const Canvas& canvas, const Frame& root, const Camera* cam, std::vector<float>& key,
                  std::vector<const Transform*>& chain) {
    Head head;
    const size_t n = KeyHead(canvas, root, cam, head);
    key.assign(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(n));
    chain.clear();
    for (const Transform* t = &canvas.transform(); t; t = t->parent()) {
      chain.push_back(t);
      key.insert(key.end(), {t->localPosition.x, t->localPosition.y, t->localPosition.z, t->localRotationZ,
                             t->localScale.x, t->localScale.y, t->localScale.z});
    }
  }

  static void Root(Canvas& canvas) {
    Vector2 sz = canvas.size();
    RectTransform* own = canvas.OwnRect();
    Frame root;
    root.size = sz;
    root.pivot = own && !canvas.isScreenSpace() ? own->pivot : Vector2{0.5f, 0.5f};
    root.origin = Mul(root.pivot, sz);
    const Camera* cam = canvas.renderMode == RenderMode::ScreenSpaceCamera ? canvas.camera() : nullptr;
    // No UI change since the last walk: the canvas watches its transform, so neither it nor an
    // ancestor has moved or changed its parent since, and only the key's head can differ.
    if (canvas.layoutPass_ != 0 && canvas.layoutChanges_ == RectTransform::layoutChanges() &&
        cam == canvas.layoutCamera_) {
      Head head;
      const size_t n = KeyHead(canvas, root, cam, head);
      if (canvas.layoutKey_.size() >= n && std::memcmp(head.data(), canvas.layoutKey_.data(), n * sizeof(float)) == 0 &&
          Retint(canvas))
        return;
    }
    // The key is taken after the canvas's own position is written, so an unchanged canvas
    // reads the same key at its next layout, and only the elements that changed are recomputed.
    static std::vector<float> key;
    static std::vector<const Transform*> chain;
    Key(canvas, root, cam, key, chain);
    const bool placed = canvas.layoutPass_ != 0 && cam == canvas.layoutCamera_ && chain == canvas.layoutChain_ &&
                        key.size() == canvas.layoutKey_.size() &&
                        std::memcmp(key.data(), canvas.layoutKey_.data(), key.size() * sizeof(float)) == 0;
    // Nothing in the tree changed since the last walk: only the widgets' looks may have.
    if (placed && canvas.layoutChanges_ == RectTransform::layoutChanges() && Retint(canvas)) return;

    const uint64_t previous = canvas.layoutPass_;
    const uint64_t pass = NextPass();
    canvas.layoutPass_ = pass;
    // Before the walk: a change made during it (by a widget showing its state) is seen next time.
    canvas.layoutChanges_ = RectTransform::layoutChanges();
    root.moved = !placed;
    if (root.moved) {
      // A screen canvas sits on its camera's plane (or at the screen's pixels for overlay).
      if (canvas.isScreenSpace()) QuietSetPosition(canvas.transform(), canvas.CanvasToWorld(root.origin));
      canvas.layoutCamera_ = cam;
      Key(canvas, root, cam, canvas.layoutKey_, canvas.layoutChain_);
    }
    if (own) {
      own->canvasRect_ = {0, 0, sz.x, sz.y};
      own->size_ = sz;
      own->writtenLocal_ = canvas.transform().localPosition;
      own->laidOut_ = true;
    }
    canvas.tinted_.clear();
    canvas.targets_.clear();
    Tint(canvas.gameObject(), canvas.tinted_);
    Targets(canvas.gameObject(), own, canvas.targets_);
    for (Transform* child : canvas.transform().children()) Node(canvas, pass, previous, *child, root);
    canvas.targetsWalked_ = true;
    Bound(canvas);
  }

  static void Bound(Canvas& canvas) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Canvas::Target& t : canvas.targets_) {
      const Rect& r = t.canvasRect;
      if (!(r.width > 0)) continue;  // never hit
      // As Rect::Contains reads the far edges; a NaN edge compares false and is left out.
      if (r.x < minX) minX = r.x;
      if (r.y < minY) minY = r.y;
      if (r.x + r.width > maxX) maxX = r.x + r.width;
      if (r.y + r.height > maxY) maxY = r.y + r.height;
    }
    canvas.targetsMinX_ = minX, canvas.targetsMinY_ = minY, canvas.targetsMaxX_ = maxX, canvas.targetsMaxY_ = maxY;
  }
};

namespace {
// The first graphic under p in the reverse of drawing order below t, without collecting the
// others.
Graphic* TopmostBelow(const Transform& t, Vector2 p) {
  const GameObject& g = t.gameObject();
  if (!g.activeInHierarchy() || g.IsDestroyed()) return nullptr;
  const auto& children = t.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (Graphic* hit = TopmostBelow(**child, p)) return hit;
  const auto& components = g.components();
  for (auto c = components.rbegin(); c != components.rend(); ++c) {
    if (!(*c)->Is<Graphic>() || (*c)->IsDestroyed()) continue;
    auto* graphic = static_cast<Graphic*>(c->get());
    if (!graphic->enabled() || !graphic->raycastTarget) continue;
    RectTransform* rt = graphic->rectTransform();
    if (rt && rt->canvasRect().width > 0 && rt->canvasRect().Contains(p)) return graphic;
  }
  return nullptr;
}
}  // namespace

Graphic* Canvas::TopmostTargetAt(Vector2 p) const {
  // The last walk's list holds while nothing its tree holds changed since it began (enabled,
  // activated, moved, laid out anew); what may change without notice is read here.
  if (!targetsWalked_ || layoutChanges_ != RectTransform::layoutChanges()) return TopmostBelow(transform(), p);
  if (!(p.x >= targetsMinX_ && p.x <= targetsMaxX_ && p.y >= targetsMinY_ && p.y <= targetsMaxY_)) return nullptr;
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    if (!(it->canvasRect.width > 0 && it->canvasRect.Contains(p))) continue;
    Component* c = it->graphic.Get();
    if (!c || c->gameObject().IsDestroyed() || !it->rect.Get()) continue;
    auto* graphic = static_cast<Graphic*>(c);
    if (graphic->raycastTarget) return graphic;
  }
  return nullptr;
}

void Canvas::OnEnable() {
  transform().AddWatcher(*this);
  RectTransform::LayoutChanged();
}

void Canvas::OnDisable() {
  transform().RemoveWatcher(*this);
  RectTransform::LayoutChanged();
}

void Canvas::OnTransformChanged() { RectTransform::LayoutChanged(); }

void Canvas::MarkDestroyed() {
  Component::MarkDestroyed();
  RectTransform::LayoutChanged();
}

RectTransform* Canvas::OwnRect() const {
  // Components are only ever appended, so the first one found stays the first until destroyed.
  if (Component* c = ownRect_.Get(); c && !c->IsDestroyed()) return static_cast<RectTransform*>(c);
  RectTransform* rt = GetComponent<RectTransform>();
  ownRect_ = Ref<Component>(rt);
  return rt;
}

Camera* Canvas::camera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

Vector2 Canvas::size() const {
  if (isScreenSpace()) return {kW, kH};
  RectTransform* rt = OwnRect();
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
  RectTransform* rt = OwnRect();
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
  RectTransform* rt = OwnRect();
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
  // A copy: a layout may change which canvases are roots.
  for (Canvas* c : RootCanvases()) c->Layout();
}

namespace {
// The root canvases, found again only after a UI change: which canvases are roots changes
// only when one is enabled, disabled, created, destroyed or moved (each counts a change).
struct Roots {
  uint64_t changes = 0;
  bool valid = false;
  std::vector<Canvas*> canvases;
};
Roots& CachedRoots() {
  static Roots roots;
  return roots;
}
}  // namespace

const std::vector<Canvas*>& Canvas::CachedRootCanvases() {
  Roots& roots = CachedRoots();
  if (roots.valid && roots.changes == RectTransform::layoutChanges()) return roots.canvases;
  roots.canvases.clear();
  for (Canvas* c : World::FindAll<Canvas>()) {
    if (!c->isActiveAndEnabled()) continue;
    bool nested = false;
    for (Transform* p = c->transform().parent(); p && !nested; p = p->parent())
      if (p->gameObject().GetComponent<Canvas>()) nested = true;
    if (!nested) roots.canvases.push_back(c);
  }
  roots.changes = RectTransform::layoutChanges();
  roots.valid = true;
  return roots.canvases;
}

std::vector<Canvas*> Canvas::RootCanvases() { return CachedRootCanvases(); }

namespace {
// A root canvas's sort keys, read once a call, not at every comparison.
struct Keyed {
  Canvas* canvas;
  int group, layer, order;
  float depth;
  uint64_t id;
  bool operator==(const Keyed&) const = default;
};

// The last order and the keys it was sorted by: the pointer asks for it at every move, and
// it changes only when a root canvas comes or goes or one of those keys changes.
struct DrawOrder {
  uint64_t changes = 0;
  bool valid = false;
  std::vector<Keyed> keyed;
  std::vector<Canvas*> canvases;
};
DrawOrder& CachedDrawOrder() {
  static DrawOrder order;
  return order;
}

// Layer names are unique, so a layer still at the index it was found at needs no search.
int LayerIndex(const std::string& name, int known) {
  const std::vector<std::string>& layers = SortingLayer::layers();
  if (known >= 0 && static_cast<size_t>(known) < layers.size() && layers[static_cast<size_t>(known)] == name)
    return known;
  return SortingLayer::IndexOf(name);
}

Keyed KeysOf(Canvas* c, float eyeZ, int knownLayer) {
  int group = c->renderMode == RenderMode::WorldSpace ? 0 : c->renderMode == RenderMode::ScreenSpaceCamera ? 1 : 2;
  float depth = group == 0 ? c->transform().position().z - eyeZ : 0;
  return {c, group, LayerIndex(c->sortingLayerName, knownLayer), c->sortingOrder, depth, c->GetInstanceID()};
}
}  // namespace

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  Camera* main = Camera::main();
  float eyeZ = main ? main->transform().position().z : 0;
  DrawOrder& cached = CachedDrawOrder();
  const std::vector<Canvas*>& roots = CachedRootCanvases();
  if (cached.valid && cached.changes == RectTransform::layoutChanges() && cached.keyed.size() == roots.size()) {
    bool same = true;
    for (const Keyed& k : cached.keyed)
      if (!(KeysOf(k.canvas, eyeZ, k.layer) == k)) {
        same = false;
        break;
      }
    if (same) return cached.canvases;
  }
  std::vector<Keyed>& keyed = cached.keyed;
  keyed.clear();
  for (Canvas* c : roots) keyed.push_back(KeysOf(c, eyeZ, -1));
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.group == 0 && a.depth != b.depth) return a.depth > b.depth;
    return a.id < b.id;
  });
  cached.canvases.clear();
  for (const Keyed& k : keyed) cached.canvases.push_back(k.canvas);
  cached.changes = RectTransform::layoutChanges();
  cached.valid = true;
  return cached.canvases;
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
