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

struct Atlas {
  std::unordered_map<Key, ShapeAtlas::Entry, KeyHash> entries;
  std::vector<std::unique_ptr<Sprite>> pages;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};
Atlas& A() {
  static Atlas a;
  return a;
}
// Never reused, also across Clear, so a backend never takes a new page for an old one.
uint32_t nextVersion = 1;
uint32_t nextPartKey = 1;

Sprite& NewPage() {
  auto page = std::make_unique<Sprite>();
  page->name = "shape atlas " + std::to_string(A().pages.size() + 1);
  page->width = page->height = kPage;
  page->pixels.assign(static_cast<size_t>(kPage) * kPage, 0x00FFFFFFu);
  page->version = nextVersion++;
  A().pages.push_back(std::move(page));
  A().shelfX = A().shelfY = A().shelfHeight = 0;
  return *A().pages.back();
}

// A w x h place on the current page (or a new one), shelf by shelf.
Sprite& Place(int w, int h, int& x, int& y) {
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

const ShapeAtlas::Entry* ShapeAtlas::For(const ShapePart& part, float pixelsPerUnit) {
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || part.triangles.size() < 3) return nullptr;
  int level = std::clamp(static_cast<int>(std::ceil(std::log2(pixelsPerUnit))), kMinLevel, kMaxLevel);
  Atlas& a = A();
  if (part.atlasKey == 0) part.atlasKey = nextPartKey++;
  const Key key{part.atlasKey, level};
  if (auto it = a.entries.find(key); it != a.entries.end()) return it->second.page ? &it->second : nullptr;
  Entry& e = a.entries[key];  // stays empty for a part with no area

  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Vector2 p : part.triangles) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (!(hi.x > lo.x && hi.y > lo.y)) return nullptr;
  // A shape drawn larger than a page fits is rasterised coarser and stretched.
  float d = std::exp2(static_cast<float>(level));
  while (level > kMinLevel && std::max(hi.x - lo.x, hi.y - lo.y) * d + 2 * kPad > kPage) d = std::exp2(--level);
  const int w = std::min(kPage, static_cast<int>(std::ceil((hi.x - lo.x) * d)) + 2 * kPad);
  const int h = std::min(kPage, static_cast<int>(std::ceil((hi.y - lo.y) * d)) + 2 * kPad);
  // Pixel rows run down from the top of the box, as the page's v does.
  const float left = lo.x - kPad / d, top = hi.y + kPad / d;
  std::vector<Vector2> pixels;
  pixels.reserve(part.triangles.size());
  for (Vector2 p : part.triangles) pixels.push_back({(p.x - left) * d, (top - p.y) * d});
  const std::vector<uint8_t> coverage = Rasterise(pixels, w, h);

  int x = 0, y = 0;
  Sprite& page = Place(w, h, x, y);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      page.pixels[static_cast<size_t>(y + j) * kPage + static_cast<size_t>(x + i)] =
          (static_cast<uint32_t>(coverage[static_cast<size_t>(j) * w + i]) << 24) | 0x00FFFFFFu;
  page.version = nextVersion++;
  e.page = &page;
  e.uvMin = {static_cast<float>(x) / kPage, static_cast<float>(y) / kPage};
  e.uvMax = {static_cast<float>(x + w) / kPage, static_cast<float>(y + h) / kPage};
  e.boxMin = {left, top - static_cast<float>(h) / d};
  e.boxMax = {left + static_cast<float>(w) / d, top};
  return &e;
}

void ShapeAtlas::Clear() {
  A().entries.clear();
  A().pages.clear();
  A().shelfX = A().shelfY = A().shelfHeight = 0;
}

size_t ShapeAtlas::pageCount() { return A().pages.size(); }

}  // namespace eng
