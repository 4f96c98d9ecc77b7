#include "engine/render/ShapeAtlas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/skeleton/Attachment.h"

namespace eng {
namespace {

constexpr int kPage = 2048;  // pixels a side
constexpr int kPad = 1;      // clear pixels around each shape, so filtering never reaches a neighbour
constexpr int kMinLevel = -8, kMaxLevel = 14;

struct Key {
  uint32_t part;  // ShapePart::atlasKey
  int level;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    return (static_cast<size_t>(k.part) << 6) ^ static_cast<size_t>(k.level + 32);
  }
};

// An entry by where it lies: its page and its top-left pixel there.
struct Place {
  const Sprite* page;
  uint32_t xy;
  bool operator==(const Place&) const = default;
};
struct PlaceHash {
  size_t operator()(const Place& p) const { return std::hash<const void*>{}(p.page) ^ (p.xy * 0x9E3779B9u); }
};

// A group's key: its level, then its parts' keys.
struct GroupHash {
  size_t operator()(const std::vector<uint32_t>& key) const {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t k : key) h = (h ^ k) * 0x100000001b3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

struct Atlas {
  std::unordered_map<Key, ShapeAtlas::Entry, KeyHash> entries;
  std::unordered_map<Place, const ShapeAtlas::Entry*, PlaceHash> byPlace;
  // Hashed, as every skeleton looks its attachments up every frame; entries stay in place.
  std::unordered_map<std::vector<uint32_t>, ShapeAtlas::Entry, GroupHash> groups;
  struct Copy {
    uint32_t version = 0;
    int copies = 0;
    ShapeAtlas::Entry entry;
  };
  std::unordered_map<uint64_t, Copy> sprites;  // by serial
  std::vector<std::unique_ptr<Sprite>> pages;
  // Per page (as pages): the places written, in order; revision k is the k-th of them.
  struct Written {
    int x, y, w, h;
  };
  std::vector<std::vector<Written>> written;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};
Atlas& A() {
  static Atlas a;
  return a;
}
// Never reused, also across Clear, so a backend never takes a new page for an old one.
uint32_t nextVersion = 1;
uint32_t nextPartKey = 1;
// What parts keep of their lookups holds only while this stays the same: Clear changes it.
uint32_t generation = 1;

Sprite& NewPage() {
  auto page = std::make_unique<Sprite>();
  page->name = "shape atlas " + std::to_string(A().pages.size() + 1);
  page->width = page->height = kPage;
  page->pixels.assign(static_cast<size_t>(kPage) * kPage, 0x00FFFFFFu);
  page->version = nextVersion++;
  A().pages.push_back(std::move(page));
  A().written.emplace_back();
  A().shelfX = A().shelfY = A().shelfHeight = 0;
  return *A().pages.back();
}

// Notes that a place of the page (the last one) was written.
void Wrote(int x, int y, int w, int h) { A().written.back().push_back({x, y, w, h}); }

// A w x h place on the current page (or a new one), shelf by shelf.
Sprite& Reserve(int w, int h, int& x, int& y) {
  Atlas& a = A();
  if (a.pages.empty()) NewPage();
  if (a.shelfX + w > kPage) {
    a.shelfY += a.shelfHeight + 1;
    a.shelfX = a.shelfHeight = 0;
  }
  if (a.shelfY + h > kPage) NewPage();
  x = a.shelfX;
  y = a.shelfY;
  a.shelfX += w + 1;
  a.shelfHeight = std::max(a.shelfHeight, h);
  return *a.pages.back();
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// A corner cut from the outline must spare this many pixels of the page: Mesa's software GL
// pays for a triangle about what it pays for a hundred blended pixels, and entries are drawn
// at one to three page pixels a window pixel.
constexpr float kTriangleCost = 256;

float Area(const std::vector<Vector2>& poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) a += Cross(poly[i], poly[(i + 1) % poly.size()]);
  return std::fabs(a) / 2;
}

// The part of a convex polygon where n.p <= limit.
std::vector<Vector2> Clip(const std::vector<Vector2>& poly, Vector2 n, float limit) {
  std::vector<Vector2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float da = n.x * a.x + n.y * a.y - limit, db = n.x * b.x + n.y * b.y - limit;
    if (da <= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> ShapeAtlas::Rasterise(const std::vector<Vector2>& tris, int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  // Sixteen samples a pixel, one bit each: triangles that share an edge or overlap cover a
  // sample once, so seams and overlaps show no more than the shape's own edge.
  std::vector<uint16_t> mask(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    Vector2 a = tris[t], b = tris[t + 1], c = tris[t + 2];
    if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y)) continue;
    float area = Cross(b - a, c - a);
    if (area == 0) continue;
    if (area < 0) std::swap(b, c);
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        uint16_t bits = 0;
        for (int s = 0; s < 16; ++s) {
          Vector2 p{static_cast<float>(x) + (static_cast<float>(s % 4) + 0.5f) / 4,
                    static_cast<float>(y) + (static_cast<float>(s / 4) + 0.5f) / 4};
          if (Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0)
            bits = static_cast<uint16_t>(bits | (1u << s));
        }
        mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] |= bits;
      }
  }
  std::vector<uint8_t> out(mask.size());
  for (size_t i = 0; i < mask.size(); ++i) out[i] = static_cast<uint8_t>((std::popcount(mask[i]) * 255 + 8) / 16);
  return out;
}

std::vector<Vector2> ShapeAtlas::Outline(const std::vector<uint8_t>& coverage, int w, int h, float triangleCost) {
  if (w <= 0 || h <= 0 || coverage.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return {};
  // A bilinear sample reads the pixels whose centres lie less than one pixel away on each
  // axis, so a pixel that is not clear reaches half a pixel beyond its own square (and a
  // little more, for the rasteriser's rounding). The extremes of those squares along the axes
  // and the diagonals bound an octagon that holds them all.
  constexpr float kReach = 0.5f + 1.f / 64;
  float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  float s0 = INFINITY, s1 = -INFINITY, d0 = INFINITY, d1 = -INFINITY;  // x + y, x - y
  for (int j = 0; j < h; ++j) {
    const uint8_t* row = &coverage[static_cast<size_t>(j) * static_cast<size_t>(w)];
    int first = 0, last = w - 1;
    while (first < w && row[first] == 0) ++first;
    if (first == w) continue;
    while (row[last] == 0) --last;
    const float l = static_cast<float>(first) - kReach, r = static_cast<float>(last + 1) + kReach;
    const float t = static_cast<float>(j) - kReach, b = static_cast<float>(j + 1) + kReach;
    x0 = std::min(x0, l), x1 = std::max(x1, r), y0 = std::min(y0, t), y1 = std::max(y1, b);
    s0 = std::min(s0, l + t), s1 = std::max(s1, r + b), d0 = std::min(d0, l - b), d1 = std::max(d1, r - t);
  }
  if (!(x1 > x0)) return {};
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f), x1 = std::min(x1, W), y1 = std::min(y1, H);
  std::vector<Vector2> poly{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // Each corner's cut, kept when it spares enough.
  const struct {
    Vector2 n;
    float limit;
  } cuts[] = {{{-1, -1}, -s0}, {{1, 1}, s1}, {{-1, 1}, -d0}, {{1, -1}, d1}};
  for (const auto& c : cuts) {
    std::vector<Vector2> cut = Clip(poly, c.n, c.limit);
    if (cut.size() >= 3 && Area(poly) - Area(cut) >= triangleCost) poly = std::move(cut);
  }
  return poly;
}

namespace {

// Rasterises the parts (one, as coverage; or several, composited in their colours) into a
// new place on a page and fills in the entry; false when they have no area.
bool Make(ShapeAtlas::Entry& e, const ShapePart* const* parts, size_t count, int level, bool composite) {
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (size_t k = 0; k < count; ++k)
    for (Vector2 p : parts[k]->triangles) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  if (!(hi.x > lo.x && hi.y > lo.y)) return false;
  // A shape drawn larger than a page fits is rasterised coarser and stretched.
  float d = std::exp2(static_cast<float>(level));
  while (level > kMinLevel && std::max(hi.x - lo.x, hi.y - lo.y) * d + 2 * kPad > kPage) d = std::exp2(--level);
  const int w = std::min(kPage, static_cast<int>(std::ceil((hi.x - lo.x) * d)) + 2 * kPad);
  const int h = std::min(kPage, static_cast<int>(std::ceil((hi.y - lo.y) * d)) + 2 * kPad);
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  // Pixel rows run down from the top of the box, as the page's v does.
  const float left = lo.x - kPad / d, top = hi.y + kPad / d;
  auto coverageOf = [&](const ShapePart& part) {
    std::vector<Vector2> pixels;
    pixels.reserve(part.triangles.size());
    for (Vector2 p : part.triangles) pixels.push_back({(p.x - left) * d, (top - p.y) * d});
    return ShapeAtlas::Rasterise(pixels, w, h);
  };
  std::vector<uint32_t> texels(n);
  std::vector<uint8_t> alpha;
  if (!composite) {
    alpha = coverageOf(*parts[0]);
    for (size_t i = 0; i < n; ++i) texels[i] = (static_cast<uint32_t>(alpha[i]) << 24) | 0x00FFFFFFu;
  } else {
    // Each part over the ones before, in its own colour (premultiplied while composing).
    std::vector<float> rgba(4 * n, 0.f);
    for (size_t k = 0; k < count; ++k) {
      const Color c = parts[k]->color;
      const std::vector<uint8_t> cov = coverageOf(*parts[k]);
      for (size_t i = 0; i < n; ++i) {
        if (cov[i] == 0) continue;
        const float a = c.a * static_cast<float>(cov[i]) / 255.f;
        float* t = &rgba[4 * i];
        t[0] = c.r * a + t[0] * (1 - a), t[1] = c.g * a + t[1] * (1 - a), t[2] = c.b * a + t[2] * (1 - a);
        t[3] = a + t[3] * (1 - a);
      }
    }
    alpha.resize(n);
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (size_t i = 0; i < n; ++i) {
      const float* t = &rgba[4 * i];
      alpha[i] = static_cast<uint8_t>(byte(t[3]));
      const float inv = t[3] > 0 ? 1 / t[3] : 0;
      texels[i] = (static_cast<uint32_t>(alpha[i]) << 24) | (byte(t[0] * inv) << 16) | (byte(t[1] * inv) << 8) |
                  byte(t[2] * inv);
    }
    // A clear pixel next to a coloured one lends its colour to the filtering between them, so
    // it takes its neighbours' colour, as a part's own clear border is its colour too.
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const size_t at = static_cast<size_t>(j) * w + i;
        if (alpha[at] != 0) continue;
        uint32_t r = 0, g = 0, b = 0, m = 0;
        for (int dj = -1; dj <= 1; ++dj)
          for (int di = -1; di <= 1; ++di) {
            const int x = i + di, y = j + dj;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const size_t k = static_cast<size_t>(y) * w + x;
            if (alpha[k] == 0) continue;
            r += (texels[k] >> 16) & 0xFF, g += (texels[k] >> 8) & 0xFF, b += texels[k] & 0xFF, ++m;
          }
        texels[at] = m ? ((r + m / 2) / m << 16) | ((g + m / 2) / m << 8) | ((b + m / 2) / m) : 0x00FFFFFFu;
      }
  }

  int x = 0, y = 0;
  Sprite& page = Reserve(w, h, x, y);
  for (int j = 0; j < h; ++j)
    std::copy_n(&texels[static_cast<size_t>(j) * w], w, &page.pixels[static_cast<size_t>(y + j) * kPage + x]);
  Wrote(x, y, w, h);
  e.page = &page;
  e.uvMin = {static_cast<float>(x) / kPage, static_cast<float>(y) / kPage};
  e.uvMax = {static_cast<float>(x + w) / kPage, static_cast<float>(y + h) / kPage};
  e.boxMin = {left, top - static_cast<float>(h) / d};
  e.boxMax = {left + static_cast<float>(w) / d, top};
  for (Vector2 p : ShapeAtlas::Outline(alpha, w, h, kTriangleCost))
    e.outlineUv.push_back({(static_cast<float>(x) + p.x) / kPage, (static_cast<float>(y) + p.y) / kPage});
  A().byPlace[{&page, (static_cast<uint32_t>(x) << 16) | static_cast<uint32_t>(y)}] = &e;
  return true;
}

int LevelFor(float pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::ceil(std::log2(pixelsPerUnit))), kMinLevel, kMaxLevel);
}

}  // namespace

namespace {

// The level for pixelsPerUnit, taken from the memo when it was asked for the same density.
int LevelFor(const ShapePart::AtlasMemo& memo, float pixelsPerUnit) {
  return memo.generation == generation && memo.pixelsPerUnit == pixelsPerUnit ? memo.level : LevelFor(pixelsPerUnit);
}

void Keep(ShapePart::AtlasMemo& memo, float pixelsPerUnit, int level, const void* key, const ShapeAtlas::Entry* e) {
  memo = {generation, pixelsPerUnit, level, key, e};
}

}  // namespace

const ShapeAtlas::Entry* ShapeAtlas::For(const ShapePart& part, float pixelsPerUnit) {
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || part.triangles.size() < 3) return nullptr;
  const int level = LevelFor(part.alone, pixelsPerUnit);
  if (part.alone.generation == generation && part.alone.level == level && part.alone.entry) {
    const auto* e = static_cast<const Entry*>(part.alone.entry);
    part.alone.pixelsPerUnit = pixelsPerUnit;
    return e->page ? e : nullptr;
  }
  Atlas& a = A();
  if (part.atlasKey == 0) part.atlasKey = nextPartKey++;
  const Key key{part.atlasKey, level};
  if (auto it = a.entries.find(key); it != a.entries.end()) {
    Keep(part.alone, pixelsPerUnit, level, nullptr, &it->second);
    return it->second.page ? &it->second : nullptr;
  }
  Entry& e = a.entries[key];  // stays empty for a part with no area
  const ShapePart* one = &part;
  const bool made = Make(e, &one, 1, level, false);
  Keep(part.alone, pixelsPerUnit, level, nullptr, &e);
  return made ? &e : nullptr;
}

const ShapeAtlas::Entry* ShapeAtlas::ForGroup(const ShapePart* const* parts, size_t count, float pixelsPerUnit) {
  if (count == 1 && parts[0]) return For(*parts[0], pixelsPerUnit);
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || count == 0 || !parts[0]) return nullptr;
  // The first part keeps the group it last began: the same parts at the same level (its key
  // names them) are the same entry.
  ShapePart::AtlasMemo& memo = parts[0]->first;
  const int level = LevelFor(memo, pixelsPerUnit);
  if (memo.generation == generation && memo.level == level && memo.key) {
    const auto& kept = *static_cast<const std::vector<uint32_t>*>(memo.key);
    bool same = kept.size() == count + 1;
    for (size_t k = 0; same && k < count; ++k) same = parts[k] && parts[k]->atlasKey == kept[k + 1];
    if (same) {
      const auto* e = static_cast<const Entry*>(memo.entry);
      memo.pixelsPerUnit = pixelsPerUnit;
      return e->page ? e : nullptr;
    }
  }
  Atlas& a = A();
  static thread_local std::vector<uint32_t> key;
  key.assign(1, static_cast<uint32_t>(level));
  for (size_t k = 0; k < count; ++k) {
    if (!parts[k]) return nullptr;
    if (parts[k]->atlasKey == 0) parts[k]->atlasKey = nextPartKey++;
    key.push_back(parts[k]->atlasKey);
  }
  auto it = a.groups.find(key);
  bool made = true;
  if (it == a.groups.end()) {
    it = a.groups.emplace(key, Entry{}).first;
    made = Make(it->second, parts, count, level, true);
  }
  // The map's own key stays where it is as long as the entry does.
  Keep(memo, pixelsPerUnit, level, &it->first, &it->second);
  return made && it->second.page ? &it->second : nullptr;
}

const ShapeAtlas::Entry* ShapeAtlas::ForSprite(const Sprite& sprite) {
  sprite.Realise();
  const int w = sprite.width, h = sprite.height;
  if (w <= 0 || h <= 0 || w * h > kSmallSprite ||
      sprite.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
    return nullptr;
  // A sprite repainted now and then is copied again; one repainted all the time would fill
  // pages with its old pictures, so after a few copies it keeps its own texture. Pages are
  // never freed, so past a number of copies in all (sprites made anew all the time, whose
  // old copies stay) the rest keep theirs too.
  constexpr int kMaxCopies = 4;
  constexpr size_t kMaxSprites = 4096;
  auto it = A().sprites.find(sprite.serial);
  if (it == A().sprites.end()) {
    if (A().sprites.size() >= kMaxSprites) return nullptr;
    it = A().sprites.emplace(sprite.serial, Atlas::Copy{}).first;
  }
  Atlas::Copy& c = it->second;
  if (c.entry.page && c.version == sprite.version) return &c.entry;
  if (c.copies >= kMaxCopies) return nullptr;
  ++c.copies;
  c.version = sprite.version;
  int x = 0, y = 0;
  Sprite& page = Reserve(w + 2, h + 2, x, y);
  for (int j = -1; j <= h; ++j) {
    const uint32_t* from = &sprite.pixels[static_cast<size_t>(std::clamp(j, 0, h - 1)) * w];
    uint32_t* to = &page.pixels[static_cast<size_t>(y + 1 + j) * kPage + x];
    to[0] = from[0];
    std::copy_n(from, w, to + 1);
    to[w + 1] = from[w - 1];
  }
  Wrote(x, y, w + 2, h + 2);
  c.entry = Entry{};
  c.entry.page = &page;
  c.entry.uvMin = {static_cast<float>(x + 1) / kPage, static_cast<float>(y + 1) / kPage};
  c.entry.uvMax = {static_cast<float>(x + 1 + w) / kPage, static_cast<float>(y + 1 + h) / kPage};
  return &c.entry;
}

const ShapeAtlas::Entry* ShapeAtlas::At(const Sprite* page, Vector2 uv) {
  const float x = std::round(uv.x * kPage), y = std::round(uv.y * kPage);
  if (!page || !(x >= 0 && x < kPage && y >= 0 && y < kPage)) return nullptr;
  auto it = A().byPlace.find({page, (static_cast<uint32_t>(x) << 16) | static_cast<uint32_t>(y)});
  return it == A().byPlace.end() ? nullptr : it->second;
}

bool ShapeAtlas::IsPage(const Sprite* sprite) {
  return sprite && std::any_of(A().pages.begin(), A().pages.end(), [&](const auto& p) { return p.get() == sprite; });
}

bool ShapeAtlas::WrittenSince(const Sprite* page, uint32_t since, Written& out) {
  Atlas& a = A();
  for (size_t i = 0; i < a.pages.size(); ++i) {
    if (a.pages[i].get() != page) continue;
    const std::vector<Atlas::Written>& places = a.written[i];
    out = Written{};
    out.revision = static_cast<uint32_t>(places.size());
    int x0 = kPage, y0 = kPage, x1 = 0, y1 = 0;
    for (size_t k = since; k < places.size(); ++k) {
      const Atlas::Written& p = places[k];
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x + p.w), y1 = std::max(y1, p.y + p.h);
    }
    if (x1 > x0 && y1 > y0) out.x = x0, out.y = y0, out.width = x1 - x0, out.height = y1 - y0;
    return true;
  }
  return false;
}

void ShapeAtlas::Clear() {
  ++generation;
  A().byPlace.clear();
  A().entries.clear();
  A().groups.clear();
  A().sprites.clear();
  A().pages.clear();
  A().written.clear();
  A().shelfX = A().shelfY = A().shelfHeight = 0;
}

size_t ShapeAtlas::pageCount() { return A().pages.size(); }

}  // namespace eng
