#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugViews.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// One level of a sort path: a drawable's own key, or the key of a group around it.
struct Key {
  int layer = 0;
  int order = 0;
  float distance = 0;  // from the camera along its view; farther draws first
  uint64_t sequence = 0;
  bool operator==(const Key& o) const { return sequence == o.sequence && layer == o.layer && order == o.order; }
};

bool Less(const Key& a, const Key& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.distance != b.distance) return a.distance > b.distance;
  return a.sequence < b.sequence;
}

enum class Kind { Sprite, Skeleton, Canvas };

Key KeyOf(const Component& c, int layer, int order, float eyeZ) {
  return {layer, order, c.transform().position().z - eyeZ, c.GetInstanceID()};
}

struct Item {
  Kind kind;
  const Component* owner;
  // The sort path, outermost group first and the drawable's own key last, among the keys
  // the frame's paths share (one list for all: no allocation a drawable).
  uint32_t first, count;
};

// Sort paths for drawables, with group keys computed once per frame.
class PathMaker {
 public:
  explicit PathMaker(float eyeZ) : eyeZ_(eyeZ) {
    // Only objects holding an enabled group add to a path: the walk up from each drawable
    // looks at their components alone.
    std::vector<const GameObject*> grouped;
    World::VisitAll<SortingGroup>([&](SortingGroup& g) {
      if (g.enabled()) grouped.push_back(&g.gameObject());
    });
    if (grouped.empty()) return;
    // Open addressing, at most a quarter full: nearly every object on a walk holds no group,
    // and such a look-up ends at its first, empty slot.
    bits_ = 2;
    while ((size_t{1} << bits_) < 4 * grouped.size()) ++bits_;
    table_.assign(size_t{1} << bits_, nullptr);
    for (const GameObject* g : grouped) {
      size_t at = SlotOf(g);
      while (table_[at] && table_[at] != g) at = (at + 1) & (table_.size() - 1);
      table_[at] = g;
    }
  }
  void For(const Component& c, Key own, Item& item) {
    const auto first = keys_.size();
    if (!table_.empty())
      for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Grouped(&t->gameObject()))
          for (SortingGroup* g : t->gameObject().GetComponents<SortingGroup>())
            if (g->enabled()) keys_.push_back(GroupKey(*g));
    std::reverse(keys_.begin() + static_cast<std::ptrdiff_t>(first), keys_.end());
    keys_.push_back(own);
    item.first = static_cast<uint32_t>(first);
    item.count = static_cast<uint32_t>(keys_.size() - first);
  }
  bool Less(const Item& a, const Item& b) const {
    const Key* pa = &keys_[a.first];
    const Key* pb = &keys_[b.first];
    const uint32_t n = std::min(a.count, b.count);
    for (uint32_t i = 0; i < n; ++i) {
      if (pa[i] == pb[i]) continue;
      return eng::Less(pa[i], pb[i]);
    }
    return a.count < b.count;
  }

 private:
  Key GroupKey(const SortingGroup& g) {
    auto it = cache_.find(&g);
    if (it != cache_.end()) return it->second;
    Key k = KeyOf(g, g.sortingLayerID(), g.sortingOrder, eyeZ_);
    cache_.emplace(&g, k);
    return k;
  }
  size_t SlotOf(const GameObject* g) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(g) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }
  bool Grouped(const GameObject* g) const {
    for (size_t at = SlotOf(g);; at = (at + 1) & (table_.size() - 1)) {
      if (table_[at] == g) return true;
      if (!table_[at]) return false;
    }
  }
  float eyeZ_;
  std::unordered_map<const SortingGroup*, Key> cache_;
  // The objects holding an enabled group.
  std::vector<const GameObject*> table_;
  int bits_ = 0;
  std::vector<Key> keys_;
};

std::vector<Item> CollectWorld(const Camera* cam) {
  std::vector<Item> items;
  float eyeZ = cam ? cam->transform().position().z : 0;
  PathMaker paths(eyeZ);
  auto add = [&](Kind kind, const Component& c, int layer, int order) {
    Item it{kind, &c, 0, 0};
    paths.For(c, KeyOf(c, layer, order, eyeZ), it);
    items.push_back(it);
  };
  World::VisitAll<SpriteRenderer>([&](SpriteRenderer& sr) {
    if (sr.sprite && sr.isActiveAndEnabled()) add(Kind::Sprite, sr, sr.sortingLayerID(), sr.sortingOrder);
  });
  World::VisitAll<SkeletonAnimation>([&](SkeletonAnimation& sk) {
    if (sk.isActiveAndEnabled()) add(Kind::Skeleton, sk, SortingLayer::IndexOf(sk.sortingLayerName), sk.sortingOrder);
  });
  for (Canvas* canvas : World::FindAll<Canvas>()) {
    if (!canvas->isActiveAndEnabled() || canvas->renderMode != RenderMode::WorldSpace) continue;
    bool nested = false;
    for (Transform* p = canvas->transform().parent(); p && !nested; p = p->parent())
      if (p->gameObject().GetComponent<Canvas>()) nested = true;
    if (nested) continue;
    add(Kind::Canvas, *canvas, SortingLayer::IndexOf(canvas->sortingLayerName), canvas->sortingOrder);
  }
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return paths.Less(a, b); });
  return items;
}

// Camera::WorldToScreenPoint with the camera's position and extents read once a frame.
struct Projection {
  Vector3 eye;
  Vector2 half;
  explicit Projection(const Camera& cam) : eye(cam.transform().position()), half(cam.HalfExtents()) {}
  Vector2 operator()(Vector3 world) const {
    const Vector3 s = Camera::ViewportToScreenPoint(Camera::WorldToViewportPoint(world, eye, half));
    return {s.x, s.y};
  }
};

void EmitSprite(const SpriteRenderer& sr, const Projection& cam, DrawList& list) {
  Color tint = sr.color;
  float phase = 0;
  Color fill = Color::White();
  if (const Material* m = sr.material.get()) {
    tint = tint * m->GetColor(Material::kColor, Color::White());
    phase = m->FillPhase();
    fill = m->FillColor();
  }
  if (tint.a <= 0) return;
  auto world = sr.WorldCorners();
  std::array<Vector2, 4> screen;
  for (int i = 0; i < 4; ++i) screen[i] = cam({world[i].x, world[i].y, 0});
  float u0 = sr.flipX ? 1.f : 0.f, u1 = 1 - u0;
  float vTop = sr.flipY ? 1.f : 0.f, vBottom = 1 - vTop;
  std::array<Vector2, 4> uv{Vector2{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  // A small sprite is drawn from its copy on the shape atlas, so that the health bars and
  // bullets among the skeletons do not switch textures between them.
  const Sprite* texture = sr.sprite;
  if (const ShapeAtlas::Entry* e = ShapeAtlas::ForSprite(*sr.sprite)) {
    texture = e->page;
    for (Vector2& p : uv)
      p = {e->uvMin.x + p.x * (e->uvMax.x - e->uvMin.x), e->uvMin.y + p.y * (e->uvMax.y - e->uvMin.y)};
  }
  list.AddQuad(screen, uv, tint, texture);
  uv = {Vector2{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  if (phase > 0) {
    // The fill is laid over the image through its silhouette, so a hit flash or a plain
    // fill keeps the sprite's outline.
    Color over = fill;
    over.a = fill.a * phase * tint.a;
    list.AddQuad(screen, uv, over, sr.sprite, true);
  }
}

bool SameMap(const Affine2& m, const Affine2& n) {
  return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.x == n.x && m.y == n.y;
}

// The tint shapes [first, last) share: each one's colour is its part's colour times it, and
// it is opaque (with a see-through tint, parts over each other would show through one
// another, which one image of them cannot). False when there is none.
bool SharedTint(const std::vector<SkeletonShape>& shapes, size_t first, size_t last, Color& tint) {
  constexpr float kClose = 1e-5f;
  auto channel = [](const Color& c, int ch) { return ch == 0 ? c.r : ch == 1 ? c.g : c.b; };
  float t[3];
  for (int ch = 0; ch < 3; ++ch) {
    t[ch] = 1;
    for (size_t k = first; k < last; ++k) {
      const float p = channel(shapes[k].part->color, ch);
      if (p > kClose) {
        t[ch] = channel(shapes[k].color, ch) / p;
        break;
      }
    }
    if (!(t[ch] >= 0 && t[ch] <= 1 + kClose)) return false;
  }
  for (size_t k = first; k < last; ++k) {
    const Color& s = shapes[k].color;
    const Color& p = shapes[k].part->color;
    if (std::fabs(s.a - p.a) > kClose) return false;
    for (int ch = 0; ch < 3; ++ch)
      if (std::fabs(channel(s, ch) - t[ch] * channel(p, ch)) > kClose) return false;
  }
  tint = {std::min(t[0], 1.f), std::min(t[1], 1.f), std::min(t[2], 1.f), 1};
  return true;
}

// Each shape is one quad of its rasterised image (see ShapeAtlas), coloured by its vertices:
// a skeleton costs a few triangles a shape, whatever its curves, and its shapes share a page.
// The shapes of one attachment (parts that follow each other in the same space) are one quad
// of their composited image, coloured by the tint they share, when they share one: a software
// rasteriser pays for every triangle and every pixel, and they overlap.
void EmitSkeleton(const SkeletonAnimation& sk, const Projection& cam, DrawList& list) {
  static thread_local std::vector<SkeletonShape> shapes;
  static thread_local std::vector<const ShapePart*> parts;
  static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  shapes.clear();
  sk.CollectShapes(shapes, false);
  auto screen = [&](Vector2 p) { return cam({p.x, p.y, 0}); };
  for (size_t k = 0; k < shapes.size();) {
    const SkeletonShape& shape = shapes[k];
    if (shape.color.a <= 0 || !shape.part) {
      ++k;
      continue;
    }
    size_t last = k + 1;
    while (last < shapes.size() && shapes[last].part && shapes[last].part == shapes[last - 1].part + 1 &&
           shapes[last].color.a > 0 && SameMap(shapes[last].map, shape.map))
      ++last;
    Color color = shape.color;
    if (last - k > 1 && !SharedTint(shapes, k, last, color)) last = k + 1, color = shape.color;
    parts.clear();
    for (size_t j = k; j < last; ++j) parts.push_back(shapes[j].part);
    k = last;
    // The part's space on the screen: an origin and two axes (the camera is orthographic).
    const Vector2 o = screen(shape.map.Apply({0, 0}));
    const Vector2 ex = screen(shape.map.Apply({1, 0})) - o, ey = screen(shape.map.Apply({0, 1})) - o;
    const ShapeAtlas::Entry* e =
        ShapeAtlas::ForGroup(parts.data(), parts.size(), std::max(ex.Magnitude(), ey.Magnitude()));
    if (!e) continue;
    auto at = [&](float x, float y) { return o + ex * x + ey * y; };
    const Vector2 lo = e->boxMin, hi = e->boxMax, uv0 = e->uvMin, uv1 = e->uvMax;
    const DrawVertex v[4] = {{at(lo.x, lo.y), color, {uv0.x, uv1.y}},
                             {at(hi.x, lo.y), color, {uv1.x, uv1.y}},
                             {at(hi.x, hi.y), color, {uv1.x, uv0.y}},
                             {at(lo.x, hi.y), color, {uv0.x, uv0.y}}};
    list.AddTriangles(v, 4, kQuad, 6, e->page);
  }
}

}  // namespace

std::vector<const Component*> FrameBuilder::WorldDrawOrder() {
  std::vector<const Component*> out;
  for (const Item& it : CollectWorld(Camera::main())) out.push_back(it.owner);
  return out;
}

void FrameBuilder::Build(DrawList& list) {
  list.Clear();
  Camera* cam = Camera::main();
  list.clearColor = cam ? cam->backgroundColor : Color::Black();
  Canvas::LayoutAll();
  if (cam) {
    const Projection projection(*cam);
    for (const Item& it : CollectWorld(cam)) {
      switch (it.kind) {
        case Kind::Sprite:
          EmitSprite(static_cast<const SpriteRenderer&>(*it.owner), projection, list);
          break;
        case Kind::Skeleton:
          EmitSkeleton(static_cast<const SkeletonAnimation&>(*it.owner), projection, list);
          break;
        case Kind::Canvas:
          static_cast<const Canvas&>(*it.owner).Emit(list);
          break;
      }
    }
  }
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
    if (c->isScreenSpace()) c->Emit(list);
  DebugViews::Emit(list);
}

}  // namespace eng
