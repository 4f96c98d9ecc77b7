// Trigger contacts over axis-aligned boxes. A step buckets the boxes into a hashed uniform grid
// (cell size follows the median box size) and tests only boxes that share a bucket, so a step
// grows about linearly with the number of colliders. Contacts are kept sorted by the colliders'
// creation numbers; the difference between the old and new sets gives the exits and enters,
// dispatched after the step in that order.
//
// Most steps move only a few boxes (enemies walking, shots flying) among many that stay put
// (heroes, cells): then the last step's contacts of the boxes that did not change stand, and only
// the changed ones are tested against the boxes of the layers they meet. That finds exactly the
// grid's pairs as long as the grid misses none, i.e. no box is so long, or lies so far out, that
// the grid would cap the cells it is filed under; with such a box, or with many boxes changed,
// the step uses the grid.
//
// Every live collider's world box is kept, and computed again only after it may have changed:
// colliders watch their transforms (a move, turn or scale of the object or of an ancestor, or
// a new parent) and their own size and offset. So steps and queries see current positions
// while each box is computed once per change. The boxes are kept in one list per layer, and
// a query walks only the lists of the layers in its mask; no result depends on list order
// (ties go to creation order). Rays along a row (the heroes') look at a layer's boxes sorted by
// their bottom edge, only at those that can reach the row.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct Pair {
  uint64_t a = 0, b = 0;  // creation numbers, a < b
  BoxCollider2D* ca = nullptr;
  BoxCollider2D* cb = nullptr;
  bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

struct Entry {
  BoxCollider2D* c;
  const GameObject* object;
  Rect box;
  int layer;
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its cells (x1, y1 capped)
  bool capped = false;                     // covers more cells than it was filed under
};

// A box as filed in a bucket: what pairing reads first, next to its neighbours.
struct Slot {
  float x, y, xMax, yMax;
  int layer;
  uint32_t entry;
};

// A live collider as steps and queries walk it.
struct Live {
  Rect box;  // current unless the collider is stale
  BoxCollider2D* c;
  const GameObject* object;
};

// A layer's boxes by their bottom edge, for rays: a ray along a row looks only at the boxes
// that start low enough and end high enough to reach it. Made again when a box of the layer
// came, went, or changed its bottom or height; boxes whose bottom or height is not a finite
// number are always looked at.
struct RowIndex {
  std::vector<float> bottoms;    // sorted
  std::vector<uint32_t> slots;   // the layer list's slots, in the order of bottoms
  std::vector<uint32_t> always;  // slots of boxes that are not placed by their bottom
  float tallest = 0;
  bool stale = true;
};

void IndexRows(const std::vector<Live>& list, RowIndex& rows) {
  rows.stale = false;
  rows.always.clear();
  rows.tallest = 0;
  std::vector<uint32_t>& slots = rows.slots;
  slots.clear();
  for (uint32_t i = 0; i < list.size(); ++i) {
    const Rect& r = list[i].box;
    if (std::isfinite(r.y) && std::isfinite(r.height)) {
      slots.push_back(i);
      rows.tallest = std::max(rows.tallest, r.height);
    } else {
      rows.always.push_back(i);
    }
  }
  std::sort(slots.begin(), slots.end(), [&](uint32_t a, uint32_t b) { return list[a].box.y < list[b].box.y; });
  rows.bottoms.clear();
  for (const uint32_t i : slots) rows.bottoms.push_back(list[i].box.y);
}

// Where a layer's boxes by bottom edge may begin to reach up to y: a box that does starts no
// lower than y less the tallest box (and a rounding, well inside the margin).
std::vector<float>::const_iterator FirstReaching(const RowIndex& rows, float y) {
  const double low =
      static_cast<double>(y) - rows.tallest - (std::fabs(static_cast<double>(y)) + rows.tallest + 1) * 0x1p-20;
  return std::lower_bound(rows.bottoms.begin(), rows.bottoms.end(), low,
                          [](float bottom, double v) { return static_cast<double>(bottom) < v; });
}

struct PhysicsState {
  std::vector<BoxCollider2D*> colliders;     // enabled colliders on active objects
  std::array<std::vector<Live>, 32> layers;  // the same with their boxes, by layer
  std::array<RowIndex, 32> rows;             // the same by bottom edge, for rays
  std::vector<BoxCollider2D*> stale;         // live colliders whose box waits to be computed
  std::vector<BoxCollider2D*> touched;       // live colliders whose contacts wait to be found again
  uint32_t wide = 0;                         // live colliders whose box is wide_
  bool contactsExact = false;                // contacts hold every overlapping pair (none was capped)
  uint64_t layerChanges = 0;                 // ObjectLayer::changes() when layers was sorted
  std::vector<Pair> contacts;                // sorted
  std::vector<Pair> pendingExits;            // from colliders disabled since the last step
  std::array<uint32_t, 32> matrix{};         // bit j of row i: layers i and j make contacts
  std::array<std::string, 32> names{};
  // scratch, kept to avoid reallocating every step
  struct CellBox {
    uint64_t hash;
    uint32_t box;
  };
  std::vector<Entry> entries;
  std::vector<CellBox> cellOf;
  std::vector<uint32_t> bucketStart, bucketFill, crowded;
  std::vector<Slot> sortedBoxes;
  std::vector<Pair> found, exits, enters;
  // The grid's cell follows the median box extent. The extents of the counted boxes are kept
  // sorted as boxes come, go or change their size (or whether they count), and the cell is read
  // off them at the next step: most steps only move boxes.
  std::vector<float> extents;
  float cell = 1;
  bool extentsChanged = true;
  bool installed = false;
};
PhysicsState& P() {
  static PhysicsState p = [] {
    PhysicsState s;
    s.matrix.fill(0xffffffffu);
    s.names[0] = "Default";
    return s;
  }();
  return p;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool LayersMeet(int a, int b) { return (P().matrix[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }

Pair MakePair(BoxCollider2D* x, BoxCollider2D* y) {
  uint64_t ix = x->GetInstanceID(), iy = y->GetInstanceID();
  return ix < iy ? Pair{ix, iy, x, y} : Pair{iy, ix, y, x};
}

void Send(BoxCollider2D* self, BoxCollider2D* other, bool enter) {
  const auto& components = self->gameObject().components();
  // A handler may add components (which are not called now); none leave before the frame's
  // end, so the first n stay where they are.
  const size_t n = components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components[i].get();
    if (enter)
      World::Call("OnTriggerEnter2D", c, [&] { c->OnTriggerEnter2D(*other); });
    else
      World::Call("OnTriggerExit2D", c, [&] { c->OnTriggerExit2D(*other); });
  }
}

void Dispatch(const Pair& p, bool enter) {
  Send(p.ca, p.cb, enter);
  Send(p.cb, p.ca, enter);
}

bool Registered(const BoxCollider2D* c) { return c->slotIndex() != UINT32_MAX; }

// Whether a box counts for the grid at all: NaN in a box would meet nothing anyway, and has no cell.
bool Counts(const Rect& r) { return r.width > 0 && r.height > 0 && !std::isnan(r.x) && !std::isnan(r.y); }

// Whether the grid, at this cell size, might file a counted box under fewer cells than it
// covers: a box wider or taller than about 63 cells, or so far out that rounding its far edge
// could make it so. Well inside both limits here: within 2^20 cells a far edge is off by at
// most 1/16 of a cell, so a box under 60 cells never spans more than 62.
bool Wide(const Rect& r, float cell) {
  if (!Counts(r)) return false;
  const float reach = 60 * cell, far = 1048576.0f * cell;
  return !(r.width < reach && r.height < reach && std::fabs(r.x) < far && std::fabs(r.y) < far &&
           std::fabs(r.xMax()) < far && std::fabs(r.yMax()) < far);
}

// Whether two boxes give the same extent to the median, counted or not alike.
bool SameExtent(const Rect& a, const Rect& b) {
  return a.width == b.width && a.height == b.height && Counts(a) == Counts(b);
}

void AddExtent(const Rect& r) {
  if (!Counts(r)) return;
  auto& ext = P().extents;
  const float e = std::max(r.width, r.height);
  ext.insert(std::upper_bound(ext.begin(), ext.end(), e), e);
}

void RemoveExtent(const Rect& r) {
  if (!Counts(r)) return;
  auto& ext = P().extents;
  const float e = std::max(r.width, r.height);
  // Counted extents are positive numbers, so the one added for this box compares equal to it.
  if (auto at = std::lower_bound(ext.begin(), ext.end(), e); at != ext.end() && *at == e) ext.erase(at);
}

// Rays against boxes (slab method); returns the entry distance or a negative value.
float RayBox(Vector2 o, Vector2 d, float maxDist, const Rect& r) {
  if (r.Contains(o)) return 0;
  float tmin = 0, tmax = maxDist;
  const float oo[2] = {o.x, o.y}, dd[2] = {d.x, d.y};
  const float lo[2] = {r.x, r.y}, hi[2] = {r.xMax(), r.yMax()};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(dd[i]) < 1e-12f) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return -1;
    } else {
      float t1 = (lo[i] - oo[i]) / dd[i], t2 = (hi[i] - oo[i]) / dd[i];
      if (t1 > t2) std::swap(t1, t2);
      tmin = std::max(tmin, t1);
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return -1;
    }
  }
  return tmin;
}

}  // namespace

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

// ---- layers ----

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  P().names[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!P().names[static_cast<size_t>(i)].empty() && P().names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer < 0 || layer > 31 ? std::string() : P().names[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = P().matrix;
  if (ignore) {
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  }
  P().contactsExact = false;  // contacts of unchanged boxes may come or go
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !LayersMeet(a, b); }

// ---- registration ----

void Physics2D::FileUnderLayer(BoxCollider2D& c, int layer, Rect box) {
  auto& list = P().layers[static_cast<size_t>(layer & 31)];
  c.filedLayer_ = layer & 31;
  c.layerSlot_ = static_cast<uint32_t>(list.size());
  list.push_back({box, &c, &c.gameObject()});
  P().rows[static_cast<size_t>(layer & 31)].stale = true;
  P().extentsChanged = true;
  AddExtent(box);
  MarkWide(c, box);
  Touch(c);
}

Rect Physics2D::RemoveFromLayer(BoxCollider2D& c) {
  auto& list = P().layers[static_cast<size_t>(c.filedLayer_)];
  uint32_t slot = c.layerSlot_;
  Rect box = list[slot].box;
  list[slot] = list.back();
  list[slot].c->layerSlot_ = slot;
  list.pop_back();
  c.layerSlot_ = UINT32_MAX;
  P().rows[static_cast<size_t>(c.filedLayer_)].stale = true;
  P().extentsChanged = true;
  RemoveExtent(box);
  if (c.wide_) {
    c.wide_ = false;
    --P().wide;
  }
  return box;
}

void Physics2D::Touch(BoxCollider2D& c) {
  if (c.touched_) return;
  c.touched_ = 1;
  P().touched.push_back(&c);
}

void Physics2D::MarkWide(BoxCollider2D& c, const Rect& box) {
  const bool wide = Wide(box, P().cell);
  if (wide == c.wide_) return;
  c.wide_ = wide;
  if (wide)
    ++P().wide;
  else
    --P().wide;
}

void Physics2D::Refresh() {
  PhysicsState& p = P();
  for (BoxCollider2D* c : p.stale) {
    Rect& box = p.layers[static_cast<size_t>(c->filedLayer_)][c->layerSlot_].box;
    const Rect now = c->WorldBounds();
    if (!SameExtent(box, now)) {
      RemoveExtent(box);
      AddExtent(now);
      p.extentsChanged = true;
    }
    // Bit for bit, so that a NaN bottom counts as changed.
    if (std::memcmp(&box.y, &now.y, sizeof(float)) != 0 || std::memcmp(&box.height, &now.height, sizeof(float)) != 0)
      p.rows[static_cast<size_t>(c->filedLayer_)].stale = true;
    box = now;
    c->stale_ = false;
    MarkWide(*c, now);
    Touch(*c);
  }
  p.stale.clear();
}

void Physics2D::SyncLayers() {
  PhysicsState& p = P();
  if (p.layerChanges == ObjectLayer::changes()) return;
  p.layerChanges = ObjectLayer::changes();
  for (BoxCollider2D* c : p.colliders) {
    int now = c->gameObject().layer & 31;
    if (now != c->filedLayer_) FileUnderLayer(*c, now, RemoveFromLayer(*c));
  }
}

void Physics2D::ColliderEnabled(BoxCollider2D& c) {
  if (Registered(&c)) return;
  auto& list = P().colliders;
  c.slot_ = static_cast<uint32_t>(list.size());
  list.push_back(&c);
  FileUnderLayer(c, c.gameObject().layer, c.WorldBounds());
  c.transform().AddWatcher(c);
}

void Physics2D::ColliderChanged(BoxCollider2D& c) {
  if (!Registered(&c) || c.stale_) return;
  c.stale_ = true;
  P().stale.push_back(&c);
}

void Physics2D::ColliderDisabled(BoxCollider2D& c) {
  PhysicsState& p = P();
  if (!Registered(&c)) return;
  uint32_t slot = c.slot_;
  p.colliders[slot] = p.colliders.back();
  p.colliders[slot]->slot_ = slot;
  p.colliders.pop_back();
  c.slot_ = UINT32_MAX;
  RemoveFromLayer(c);
  c.transform().RemoveWatcher(c);
  if (c.stale_) {
    std::erase(p.stale, &c);
    c.stale_ = false;
  }
  if (c.touched_) {
    std::erase(p.touched, &c);
    c.touched_ = 0;
  }
  // Its contacts end now; the exits go out at the next step (or at destruction).
  uint64_t id = c.GetInstanceID();
  auto& cs = p.contacts;
  for (auto it = cs.begin(); it != cs.end();) {
    if (it->a == id || it->b == id) {
      p.pendingExits.push_back(*it);
      it = cs.erase(it);
    } else {
      ++it;
    }
  }
}

void Physics2D::ColliderDestroyed(BoxCollider2D& c) {
  PhysicsState& p = P();
  ColliderDisabled(c);
  uint64_t id = c.GetInstanceID();
  std::vector<Pair> now;
  for (auto it = p.pendingExits.begin(); it != p.pendingExits.end();) {
    if (it->a == id || it->b == id) {
      now.push_back(*it);
      it = p.pendingExits.erase(it);
    } else {
      ++it;
    }
  }
  // Both sides still exist in memory until the end of the destruction step.
  for (const Pair& pair : now) Dispatch(pair, false);
}

// ---- step ----

constexpr double kMaxCellNumber = 1099511627776.0;  // 2^40

namespace {

uint64_t CellHash(int64_t x, int64_t y) {
  uint64_t h = (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
  return h ^ (h >> 29);
}

// The cells of every filed box, by division, clamped far beyond any field (so that a box at
// any finite position, even one whose far edge overflows to infinity, has a cell and the cast
// stays defined), a huge box capped so that it cannot flood the grid.
bool FileCellsExact(std::vector<Entry>& entries, float cell) {
  auto cellNumber = [cell](float v) {
    const double n = std::floor(static_cast<double>(v) / cell);
    return static_cast<int64_t>(std::clamp(n, -kMaxCellNumber, kMaxCellNumber));
  };
  bool capped = false;
  for (Entry& e : entries) {
    const Rect& r = e.box;
    e.x0 = cellNumber(r.x), e.x1 = cellNumber(r.xMax());
    e.y0 = cellNumber(r.y), e.y1 = cellNumber(r.yMax());
    e.capped = e.x1 > e.x0 + 63 || e.y1 > e.y0 + 63;
    e.x1 = std::min(e.x1, e.x0 + 63);
    e.y1 = std::min(e.y1, e.y0 + 63);
    capped = capped || e.capped;
  }
  return capped;
}

// The same cells by one multiplication each: false (and the exact way is needed) as soon as a
// box lies so far out or spans so many cells that the exact way might clamp or cap it. Below
// 2^30 cells the product is within 2^-21 of the quotient, so no edge moves by more than a
// cell, and a box spanning at most 56 cells here spans fewer than 64 there.
bool FileCellsFast(std::vector<Entry>& entries, float cell) {
  constexpr double kFar = 1073741824.0;  // 2^30
  const double inverse = 1.0 / static_cast<double>(cell);
  auto cellNumber = [inverse](float v, bool& far) {
    const double q = static_cast<double>(v) * inverse;
    if (!(std::fabs(q) < kFar)) {
      far = true;
      return int64_t{0};
    }
    const auto t = static_cast<int64_t>(q);
    return t - (q < static_cast<double>(t) ? 1 : 0);
  };
  bool far = false;
  for (Entry& e : entries) {
    const Rect& r = e.box;
    e.x0 = cellNumber(r.x, far), e.x1 = cellNumber(r.xMax(), far);
    e.y0 = cellNumber(r.y, far), e.y1 = cellNumber(r.yMax(), far);
    e.capped = false;
    if (far || e.x1 > e.x0 + 56 || e.y1 > e.y0 + 56) return false;
  }
  return true;
}

}  // namespace

void Physics2D::MeasureCell() {
  PhysicsState& p = P();
  const auto& ext = p.extents;
  // Twice the median box extent keeps most boxes in one to four cells.
  p.extentsChanged = false;
  const float was = p.cell;
  p.cell = ext.empty() ? 1 : std::max(0.05f, ext[ext.size() / 2] * 2);
  if (std::memcmp(&was, &p.cell, sizeof(float)) == 0) return;
  for (const auto& list : p.layers)
    for (const Live& live : list) MarkWide(*live.c, live.box);
}

// The contacts from those of the last step, where only a few boxes changed since: a changed box
// is tested against every box of the layers it meets, and pairs of unchanged boxes stand.
// False (and nothing done) where the grid must find them.
bool Physics2D::FindFromChanges() {
  PhysicsState& p = P();
  if (!p.contactsExact || p.wide != 0) return false;
  uint32_t nonEmpty = 0;
  size_t filed = 0;
  for (uint32_t layer = 0; layer < 32; ++layer)
    if (const size_t n = p.layers[layer].size(); n > 0) {
      nonEmpty |= 1u << layer;
      if (p.matrix[layer] != 0) filed += n;
    }
  // A box test costs about a thirtieth of what the grid spends on each box.
  std::array<uint32_t, 32> meets{}, changed{};
  uint32_t counted = 0;
  size_t tests = 0;
  for (const BoxCollider2D* t : p.touched) {
    const auto layer = static_cast<size_t>(t->filedLayer_);
    ++changed[layer];
    if (!((counted >> layer) & 1u)) {
      counted |= 1u << layer;
      for (uint32_t bits = p.matrix[layer] & nonEmpty; bits; bits &= bits - 1)
        meets[layer] += static_cast<uint32_t>(p.layers[static_cast<size_t>(__builtin_ctz(bits))].size());
    }
    tests += meets[layer];
  }
  if (tests > 30 * filed) return false;
  auto& found = p.found;
  found.clear();
  for (const Pair& pair : p.contacts)
    if (!pair.ca->touched_ && !pair.cb->touched_) found.push_back(pair);
  std::array<uint32_t, 32> done{};
  auto find = [&](BoxCollider2D* t) {
    const auto own = static_cast<size_t>(t->filedLayer_);
    const Live& self = p.layers[own][t->layerSlot_];
    t->touched_ = 2;  // done: a changed box met later does not look back at this one
    ++done[own];
    const Rect& a = self.box;
    if (!Counts(a)) return;
    const float axMax = a.xMax(), ayMax = a.yMax();
    auto meet = [&](const Live& e) {
      const Rect& b = e.box;
      if (!(a.y < b.yMax() && b.y < ayMax && a.x < b.xMax() && b.x < axMax)) return;
      if (!Counts(b) || e.object == self.object || e.c->touched_ == 2) return;
      found.push_back(MakePair(t, e.c));
    };
    for (uint32_t bits = p.matrix[own] & nonEmpty; bits; bits &= bits - 1) {
      const auto layer = static_cast<size_t>(__builtin_ctz(bits));
      const std::vector<Live>& list = p.layers[layer];
      // Every box of it changed and has looked for its pairs already, this one's among them.
      if (done[layer] == list.size()) continue;
      RowIndex& rows = p.rows[layer];
      // A layer that stays put (heroes) is sorted by rows again when one came or went, and
      // then looked at only where boxes can reach this one's rows; so is one whose boxes kept
      // their rows since the rays sorted them (walking enemies).
      if (rows.stale && changed[layer] == 0 && list.size() >= 8) IndexRows(list, rows);
      if (rows.stale || list.size() < 8) {
        for (const Live& e : list) meet(e);
        continue;
      }
      for (const uint32_t slot : rows.always) meet(list[slot]);
      for (auto at = FirstReaching(rows, a.y); at != rows.bottoms.end() && *at < ayMax; ++at)
        meet(list[rows.slots[static_cast<size_t>(at - rows.bottoms.begin())]]);
    }
  };
  // Layers all of whose boxes changed (shots in flight) go first, so that the rest need not
  // look at them at all.
  for (BoxCollider2D* t : p.touched)
    if (changed[static_cast<size_t>(t->filedLayer_)] == p.layers[static_cast<size_t>(t->filedLayer_)].size()) find(t);
  for (BoxCollider2D* t : p.touched)
    if (t->touched_ == 1) find(t);
  std::sort(found.begin(), found.end());
  return true;
}

// Every contact, through the grid.
void Physics2D::FindAll() {
  PhysicsState& p = P();
  auto& entries = p.entries;
  entries.clear();
  // Boxes of a layer that meets no layer can make no contact.
  for (int layer = 0; layer < 32; ++layer) {
    if (p.matrix[static_cast<size_t>(layer)] == 0) continue;
    for (const Live& live : p.layers[static_cast<size_t>(layer)])
      if (Counts(live.box)) entries.push_back({live.c, live.object, live.box, layer});
  }
  const float cell = p.cell;
  // Counting sort of (cell, box) entries into hash buckets: linear in the number of boxes,
  // no per-step allocation once the scratch vectors have grown.
  // Which cells a box is filed under does not change the pairs found, as long as every box is
  // filed under all the cells it covers: cell numbers come from one multiplication, and only
  // when a box is huge or far out (where a box is capped below) are they worked out the
  // careful way, with a division, so that capping stays exactly as it always was.
  p.contactsExact = FileCellsFast(entries, cell) || !FileCellsExact(entries, cell);
  auto& cellOf = p.cellOf;
  cellOf.clear();
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    for (int64_t x = e.x0; x <= e.x1; ++x)
      for (int64_t y = e.y0; y <= e.y1; ++y) cellOf.push_back({CellHash(x, y), i});
  }
  size_t buckets = 64;
  while (buckets < cellOf.size() * 2) buckets <<= 1;
  // Only buckets holding two boxes or more can hold a pair: they are listed as they fill, and
  // only their boxes are placed, so neither the pairing nor the placing walks the others.
  auto& count = p.bucketStart;
  count.assign(buckets, 0);
  auto& crowded = p.crowded;
  crowded.clear();
  for (auto& c : cellOf)
    if (++count[c.hash & (buckets - 1)] == 2) crowded.push_back(static_cast<uint32_t>(c.hash & (buckets - 1)));
  auto& fill = p.bucketFill;
  fill.resize(buckets);
  uint32_t placed = 0;
  for (const uint32_t b : crowded) {
    fill[b] = placed;
    placed += count[b];
  }
  auto& sorted = p.sortedBoxes;
  sorted.resize(placed);
  // Stable: cellOf is in entry order, and entries are in layer order, so each bucket's boxes
  // come out grouped by layer. Each slot carries what the pairing reads, so that a crowded
  // cell is paired from one contiguous run; bucket b ends up ending at fill[b].
  for (auto& c : cellOf) {
    const size_t b = c.hash & (buckets - 1);
    if (count[b] < 2) continue;
    const Entry& e = entries[c.box];
    sorted[fill[b]++] = {e.box.x, e.box.y, e.box.xMax(), e.box.yMax(), e.layer, c.box};
  }
  auto& found = p.found;
  found.clear();
  // Two boxes sharing several cells are met in each of them; a pair is kept only in the
  // bucket of the cell that holds the corner where their overlap begins, which both boxes
  // always share, unless a capped box may not have been filed there.
  auto test = [&](const Slot& sa, const Slot& se, size_t bucket) {
    if (!(sa.x < se.xMax && se.x < sa.xMax && sa.y < se.yMax && se.y < sa.yMax)) return;
    const Entry& a = entries[sa.entry];
    const Entry& e = entries[se.entry];
    if (a.object == e.object) return;
    if (!a.capped && !e.capped) {
      const int64_t cx = std::max(a.x0, e.x0), cy = std::max(a.y0, e.y0);
      if ((CellHash(cx, cy) & (buckets - 1)) != bucket) return;
    }
    found.push_back(MakePair(a.c, e.c));
  };
  for (const uint32_t b : crowded) {
    const uint32_t end = fill[b], first = end - count[b];
    // A crowded cell holds many boxes of layers that never meet (bullets with bullets, enemies
    // with enemies): only groups of layers that meet are paired.
    for (uint32_t g = first; g < end;) {
      const int layer = sorted[g].layer;
      uint32_t gEnd = g + 1;
      while (gEnd < end && sorted[gEnd].layer == layer) ++gEnd;
      if (LayersMeet(layer, layer))
        for (uint32_t i = g; i < gEnd; ++i)
          for (uint32_t j = i + 1; j < gEnd; ++j) test(sorted[i], sorted[j], b);
      for (uint32_t h = gEnd; h < end;) {
        const int other = sorted[h].layer;
        uint32_t hEnd = h + 1;
        while (hEnd < end && sorted[hEnd].layer == other) ++hEnd;
        if (LayersMeet(layer, other))
          for (uint32_t i = g; i < gEnd; ++i)
            for (uint32_t j = h; j < hEnd; ++j) test(sorted[i], sorted[j], b);
        h = hEnd;
      }
      g = gEnd;
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

void Physics2D::Step() {
  PhysicsState& p = P();
  SyncLayers();
  Refresh();
  if (p.extentsChanged) MeasureCell();
  if (!FindFromChanges()) FindAll();
  for (BoxCollider2D* c : p.touched) c->touched_ = 0;
  p.touched.clear();
  auto& found = p.found;

  // Handlers may disable colliders, which edits contacts and pendingExits: the exits and
  // enters of this step are worked from lists of their own.
  auto& exits = p.exits;
  auto& enters = p.enters;
  exits.clear();
  enters.clear();
  exits.swap(p.pendingExits);
  std::set_difference(p.contacts.begin(), p.contacts.end(), found.begin(), found.end(), std::back_inserter(exits));
  std::set_difference(found.begin(), found.end(), p.contacts.begin(), p.contacts.end(), std::back_inserter(enters));
  p.contacts.swap(found);

  for (const Pair& pair : exits) Dispatch(pair, false);
  for (const Pair& pair : enters) {
    // A handler of an earlier contact may have switched one of these off.
    if (!Registered(pair.ca) || !Registered(pair.cb)) {
      std::erase(p.pendingExits, pair);
      continue;
    }
    Dispatch(pair, true);
  }
}

size_t Physics2D::ContactCount() { return P().contacts.size(); }

float Physics2D::GridCell() { return P().cell; }

void Physics2D::Install() {
  auto& st = World::stages();
  st.physicsStep = [] { Step(); };
  st.componentDestroyed = [](Component& c) {
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) ColliderDestroyed(*box);
  };
}

void Physics2D::Reset() {
  PhysicsState& p = P();
  for (BoxCollider2D* c : p.colliders) {
    c->slot_ = c->layerSlot_ = UINT32_MAX;
    c->stale_ = false;
    c->touched_ = 0;
    c->wide_ = false;
    c->transform().RemoveWatcher(*c);
  }
  p.colliders.clear();
  p.stale.clear();
  p.touched.clear();
  p.extents.clear();
  p.wide = 0;
  p.contactsExact = false;
  for (auto& list : p.layers) list.clear();
  for (auto& rows : p.rows) rows.stale = true;
  p.extentsChanged = true;
  p.contacts.clear();
  p.pendingExits.clear();
  // The layer names and the layer matrix are project settings: they stay.
}

// ---- queries ----

namespace {
// Calls visit(live) for every live collider whose layer is in the mask.
template <class Visit>
void ForEachInMask(int layerMask, Visit visit) {
  PhysicsState& p = P();
  // Heroes ask every frame, mostly with nothing to catch up on.
  if (p.layerChanges != ObjectLayer::changes()) Physics2D::SyncLayers();
  if (!p.stale.empty()) Physics2D::Refresh();
  auto bits = static_cast<uint32_t>(layerMask);
  while (bits) {
    int layer = __builtin_ctz(bits);
    bits &= bits - 1;
    for (const Live& e : p.layers[static_cast<size_t>(layer)]) visit(e);
  }
}

// Calls hit(collider, distance) for every collider in the mask that the ray meets.
template <class Hit>
void CastRay(Vector2 origin, Vector2 d, float distance, int layerMask, Hit hit) {
  if (!(distance >= 0)) distance = 0;
  float maxDist = std::isinf(distance) ? 1e30f : distance;
  // A box clear of the segment's bounds (widened well beyond rounding) cannot be met: most of
  // a row's ray misses every other row without the slab test.
  const Vector2 end = origin + d * maxDist;
  float lox = std::min(origin.x, end.x), hix = std::max(origin.x, end.x);
  float loy = std::min(origin.y, end.y), hiy = std::max(origin.y, end.y);
  const bool bounded = std::isfinite(lox) && std::isfinite(hix) && std::isfinite(loy) && std::isfinite(hiy);
  if (bounded) {
    const float mx = 1e-3f + 1e-5f * std::max(std::fabs(lox), std::fabs(hix));
    const float my = 1e-3f + 1e-5f * std::max(std::fabs(loy), std::fabs(hiy));
    lox -= mx, hix += mx, loy -= my, hiy += my;
  }
  auto test = [&](const Live& e) {
    const Rect& r = e.box;
    if (bounded && (r.x > hix || r.xMax() < lox || r.y > hiy || r.yMax() < loy)) return;
    float t = RayBox(origin, d, maxDist, r);
    if (t >= 0) hit(e.c, t);
  };
  if (!bounded) {
    ForEachInMask(layerMask, test);
    return;
  }
  // The order boxes are met in does not matter: hits are ranked by distance, then creation.
  PhysicsState& p = P();
  if (p.layerChanges != ObjectLayer::changes()) Physics2D::SyncLayers();
  if (!p.stale.empty()) Physics2D::Refresh();
  auto bits = static_cast<uint32_t>(layerMask);
  while (bits) {
    const auto layer = static_cast<size_t>(__builtin_ctz(bits));
    bits &= bits - 1;
    const std::vector<Live>& list = p.layers[layer];
    if (list.size() < 8) {
      for (const Live& e : list) test(e);
      continue;
    }
    RowIndex& rows = p.rows[layer];
    if (rows.stale) IndexRows(list, rows);
    for (const uint32_t slot : rows.always) test(list[slot]);
    // A box the bounds test passes starts at or below hiy and ends at or above loy.
    for (auto at = FirstReaching(rows, loy); at != rows.bottoms.end() && *at <= hiy; ++at)
      test(list[rows.slots[static_cast<size_t>(at - rows.bottoms.begin())]]);
  }
}

// The ray's direction made unit length, as Normalized makes it: a direction already of length
// one (the heroes' rays along the rows) comes back as it is, which is what the square root and
// the division by one would give.
Vector2 UnitDirection(Vector2 v) {
  if (v.x * v.x + v.y * v.y == 1.0f) return v;
  return v.Normalized();
}

bool Nearer(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->GetInstanceID() < b.collider->GetInstanceID();
}

bool Older(const BoxCollider2D* a, const BoxCollider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); }

Rect QueryBox(Vector2 center, Vector2 size) {
  return {center.x - std::fabs(size.x) * 0.5f, center.y - std::fabs(size.y) * 0.5f, std::fabs(size.x),
          std::fabs(size.y)};
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  Vector2 d = direction.Normalized();
  if (d == Vector2{}) return hits;
  CastRay(origin, d, distance, layerMask, [&](BoxCollider2D* c, float t) { hits.push_back({c, origin + d * t, t}); });
  std::sort(hits.begin(), hits.end(), Nearer);
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  // The nearest hit without building and sorting the whole list (heroes cast every frame).
  RaycastHit2D best;
  Vector2 d = UnitDirection(direction);
  if (d == Vector2{}) return best;
  CastRay(origin, d, distance, layerMask, [&](BoxCollider2D* c, float t) {
    RaycastHit2D hit{c, origin + d * t, t};
    if (!best || Nearer(hit, best)) best = hit;
  });
  return best;
}

std::vector<BoxCollider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float, int layerMask) {
  const Rect q = QueryBox(center, size);
  std::vector<BoxCollider2D*> out;
  ForEachInMask(layerMask, [&](const Live& e) {
    if (Overlaps(q, e.box)) out.push_back(e.c);
  });
  std::sort(out.begin(), out.end(), Older);
  return out;
}

BoxCollider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float, int layerMask) {
  // The first in creation order, without collecting the rest.
  const Rect q = QueryBox(center, size);
  BoxCollider2D* first = nullptr;
  ForEachInMask(layerMask, [&](const Live& e) {
    if ((!first || Older(e.c, first)) && Overlaps(q, e.box)) first = e.c;
  });
  return first;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<BoxCollider2D*> out;
  ForEachInMask(layerMask, [&](const Live& e) {
    if (e.box.Contains(point)) out.push_back(e.c);
  });
  std::sort(out.begin(), out.end(), Older);
  return out;
}

}  // namespace eng
