#include "engine/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeAtlas.h"

namespace eng {
namespace {

// Frames a texture may go undrawn before it is freed.
constexpr uint64_t kKeepFrames = 240;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Rect ToRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// The still-layer cache is used only when the draws it holds cover at least this share of
// the window: copying it costs about as much as filling the window once without blending.
constexpr double kStillWorth = 0.5;

// "Over" for colours premultiplied by their alpha: the colour channels as plain blending's
// alpha channel already is, without multiplying the source by its alpha at every pixel.
SDL_BlendMode PremultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
uint8_t Premultiply(uint32_t channel, uint32_t alpha) { return static_cast<uint8_t>((channel * alpha + 127) / 255); }

// A w x h block of pixels (rows `pitch` pixels apart) premultiplied by their alpha, rows packed.
void PremultipliedCopy(const uint32_t* from, int w, int h, int pitch, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  uint32_t* to = out.data();
  for (int j = 0; j < h; ++j, from += pitch)
    for (int i = 0; i < w; ++i) {
      const uint32_t p = from[i], a = p >> 24;
      *to++ = (a << 24) | (static_cast<uint32_t>(Premultiply((p >> 16) & 0xFF, a)) << 16) |
              (static_cast<uint32_t>(Premultiply((p >> 8) & 0xFF, a)) << 8) | Premultiply(p & 0xFF, a);
    }
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}
uint64_t Bits(float a, float b) {
  uint32_t x = 0, y = 0;
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  return (static_cast<uint64_t>(x) << 32) | y;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool cacheStill)
    : SdlRenderBackend(std::make_unique<SdlRenderDevice>(renderer), cacheStill) {}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<RenderDevice> device, bool cacheStill) : dev_(std::move(device)) {
  software_ = dev_->sdlSoftware();
  outlines_ = !software_;
  cacheStill_ = cacheStill && dev_->targets();
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [k, t] : sprites_) {
    if (t.image) dev_->DestroyTexture(t.image);
    if (t.silhouette) dev_->DestroyTexture(t.silhouette);
  }
  for (auto& [k, t] : texts_)
    if (t.texture) dev_->DestroyTexture(t.texture);
  if (still_) dev_->DestroyTexture(still_);
}

DeviceTexture* SdlRenderBackend::TextureFor(const Sprite& sprite, bool silhouette, bool* opaque, bool* premultiplied) {
  sprite.Realise();
  if (sprite.width <= 0 || sprite.height <= 0 ||
      sprite.pixels.size() < static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height))
    return nullptr;
  SpriteTexture& e = sprites_[&sprite];
  const bool page = ShapeAtlas::IsPage(&sprite);
  const bool premultiply = !silhouette && !software_ && premultiplyPages_ && premultiplyWorks_ && page;
  if (e.version != sprite.version || e.serial != sprite.serial || e.width != sprite.width ||
      e.height != sprite.height || (e.image && !silhouette && e.premultiplied != premultiply)) {
    if (e.image) dev_->DestroyTexture(e.image);
    if (e.silhouette) dev_->DestroyTexture(e.silhouette);
    e = SpriteTexture{};
    e.version = sprite.version;
    e.serial = sprite.serial;
    e.width = sprite.width;
    e.height = sprite.height;
  }
  e.lastUsed = frame_;
  // An atlas page only gains pixels in places that were clear: those are copied up alone
  // (a page is 16 MB, and a battle adds shapes and health-bar copies now and then).
  ShapeAtlas::Written written;
  if (page && ShapeAtlas::WrittenSince(&sprite, e.revision, written) && written.revision != e.revision) {
    if (e.silhouette) dev_->DestroyTexture(e.silhouette), e.silhouette = nullptr;
    if (e.image && written.width > 0) {
      const SDL_Rect r{written.x, written.y, written.width, written.height};
      const uint32_t* from = &sprite.pixels[static_cast<size_t>(written.y) * sprite.width + written.x];
      if (e.premultiplied) {
        PremultipliedCopy(from, written.width, written.height, sprite.width, scratch_);
        dev_->UpdateTexture(e.image, &r, scratch_.data(), written.width * 4);
      } else {
        dev_->UpdateTexture(e.image, &r, from, sprite.width * 4);
      }
    }
    e.revision = written.revision;
  }
  DeviceTexture*& slot = silhouette ? e.silhouette : e.image;
  if (opaque) *opaque = false;
  if (premultiplied) *premultiplied = !silhouette && e.premultiplied;
  if (slot) {
    if (opaque) *opaque = e.opaque;
    return slot;
  }
  slot = dev_->CreateTexture(sprite.width, sprite.height, false);
  if (!slot) {
    Log::Warning("Render: could not make a texture for sprite \"" + sprite.name + "\": " + SDL_GetError());
    return nullptr;
  }
  if (silhouette) {
    std::vector<uint32_t> white(sprite.pixels.begin(), sprite.pixels.begin() + sprite.width * sprite.height);
    for (uint32_t& p : white) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    dev_->UpdateTexture(slot, nullptr, white.data(), sprite.width * 4);
  } else if (premultiply && (premultiplyWorks_ = dev_->SetTextureBlendMode(slot, PremultipliedOver()) == 0)) {
    PremultipliedCopy(sprite.pixels.data(), sprite.width, sprite.height, sprite.width, scratch_);
    dev_->UpdateTexture(slot, nullptr, scratch_.data(), sprite.width * 4);
    e.premultiplied = true;
  } else {
    dev_->UpdateTexture(slot, nullptr, sprite.pixels.data(), sprite.width * 4);
  }
  if (premultiplied) *premultiplied = !silhouette && e.premultiplied;
  const size_t count = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
  e.opaque = std::all_of(sprite.pixels.begin(), sprite.pixels.begin() + static_cast<std::ptrdiff_t>(count),
                         [](uint32_t p) { return (p >> 24) == 0xFF; });
  if (opaque) *opaque = e.opaque;
  if (silhouette || !e.premultiplied) dev_->SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
  dev_->SetTextureScaleMode(slot, SDL_ScaleModeLinear);
  return slot;
}

SdlRenderBackend::TextTexture* SdlRenderBackend::TextureForLine(const std::string& line, int px, bool bold) {
  std::string key = std::to_string(px) + (bold ? "b|" : "|") + line;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font::Get(px, bold);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  TextTexture t;
  t.texture = dev_->CreateTextureFromSurface(surface);
  t.width = surface->w;
  t.height = surface->h;
  t.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!t.texture) return nullptr;
  dev_->SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  // Lines are drawn at their own size on whole pixels, where nearest and linear agree and
  // nearest is the cheaper to fill.
  dev_->SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
  return &texts_.emplace(std::move(key), t).first->second;
}

// SDL's software rasteriser overflows on large textured triangles (it crashes on ones near
// a screen in size), so for it they are cut into pieces no longer than this on a side.
constexpr float kMaxSoftwareEdge = 200;

bool SdlRenderBackend::IsUprightQuad(const uint32_t* idx) const {
  // Expect 0,1,2, 0,2,3 over corners bottom-left, bottom-right, top-right, top-left.
  if (idx[3] != idx[0] || idx[4] != idx[2]) return false;
  const uint32_t q[4] = {idx[0], idx[1], idx[2], idx[5]};
  auto x = [&](int k) { return xy_[2 * q[k]]; };
  auto y = [&](int k) { return xy_[2 * q[k] + 1]; };
  auto u = [&](int k) { return uv_[2 * q[k]]; };
  auto v = [&](int k) { return uv_[2 * q[k] + 1]; };
  constexpr float e = 1e-3f;
  bool upright = std::fabs(x(0) - x(3)) < e && std::fabs(x(1) - x(2)) < e && std::fabs(y(0) - y(1)) < e &&
                 std::fabs(y(2) - y(3)) < e && std::fabs(u(0) - u(3)) < e && std::fabs(u(1) - u(2)) < e &&
                 std::fabs(v(0) - v(1)) < e && std::fabs(v(2) - v(3)) < e;
  if (!upright) return false;
  for (int k = 1; k < 4; ++k)
    for (int ch = 0; ch < 4; ++ch)
      if (colors_[4 * q[k] + ch] != colors_[4 * q[0] + ch]) return false;
  return true;
}

void SdlRenderBackend::CopyQuad(DeviceTexture* tex, const uint32_t* idx) {
  const uint32_t q[4] = {idx[0], idx[1], idx[2], idx[5]};
  auto x = [&](int k) { return xy_[2 * q[k]]; };
  auto y = [&](int k) { return xy_[2 * q[k] + 1]; };
  auto u = [&](int k) { return uv_[2 * q[k]]; };
  auto v = [&](int k) { return uv_[2 * q[k] + 1]; };
  int tw = 0, th = 0;
  dev_->QueryTexture(tex, &tw, &th);
  float u0 = std::min(u(0), u(1)), u1 = std::max(u(0), u(1)), v0 = std::min(v(0), v(3)), v1 = std::max(v(0), v(3));
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
  if (src.w <= 0 || src.h <= 0) return;
  // Each edge is rounded to a whole pixel by itself. The software renderer truncates the
  // position and the size apart, which left a pixel uncovered between two quads that share an
  // edge (the light seams across sliced panels); rounded edges meet exactly.
  float x0 = std::round(std::min(x(0), x(1))), x1 = std::round(std::max(x(0), x(1)));
  float y0 = std::round(std::min(y(0), y(3))), y1 = std::round(std::max(y(0), y(3)));
  if (x1 <= x0 || y1 <= y0) return;
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  // Mirrored when u or v runs against the screen's direction.
  int flip = SDL_FLIP_NONE;
  if ((u(1) < u(0)) != (x(1) < x(0))) flip |= SDL_FLIP_HORIZONTAL;
  if ((v(3) < v(0)) != (y(3) < y(0))) flip |= SDL_FLIP_VERTICAL;
  const uint8_t* col = &colors_[4 * q[0]];
  dev_->SetTextureColorMod(tex, col[0], col[1], col[2]);
  dev_->SetTextureAlphaMod(tex, col[3]);
  dev_->CopyExF(tex, &src, &dst, static_cast<SDL_RendererFlip>(flip));
  dev_->SetTextureColorMod(tex, 255, 255, 255);
  dev_->SetTextureAlphaMod(tex, 255);
}

void SdlRenderBackend::DrawSubdivided(DeviceTexture* tex, const DrawList& list, const DrawCommand& c) {
  subXy_.clear();
  subUv_.clear();
  subColors_.clear();
  struct V {
    float x, y, u, v;
    float col[4];
  };
  auto get = [&](uint32_t i) {
    V v{xy_[2 * i], xy_[2 * i + 1], uv_[2 * i], uv_[2 * i + 1], {}};
    for (int k = 0; k < 4; ++k) v.col[k] = colors_[4 * i + k];
    return v;
  };
  auto mid = [](const V& a, const V& b) {
    V m{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.u + b.u) / 2, (a.v + b.v) / 2, {}};
    for (int k = 0; k < 4; ++k) m.col[k] = (a.col[k] + b.col[k]) / 2;
    return m;
  };
  auto put = [&](const V& v) {
    subXy_.insert(subXy_.end(), {v.x, v.y});
    subUv_.insert(subUv_.end(), {v.u, v.v});
    for (int k = 0; k < 4; ++k) subColors_.push_back(static_cast<uint8_t>(std::lround(v.col[k])));
  };
  auto edge = [](const V& a, const V& b) { return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)); };
  std::function<void(const V&, const V&, const V&, int)> split = [&](const V& a, const V& b, const V& d, int depth) {
    if (depth >= 8 || std::max({edge(a, b), edge(b, d), edge(d, a)}) <= kMaxSoftwareEdge) {
      put(a), put(b), put(d);
      return;
    }
    V ab = mid(a, b), bd = mid(b, d), da = mid(d, a);
    split(a, ab, da, depth + 1);
    split(ab, b, bd, depth + 1);
    split(da, bd, d, depth + 1);
    split(ab, bd, da, depth + 1);
  };
  for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
    const uint32_t* idx = list.indices.data() + c.firstIndex + i;
    // An upright quad (two triangles as DrawList::AddQuad lays them out) with one colour is
    // copied as a rectangle instead, which the software renderer scales smoothly.
    if (i + 5 < c.indexCount && IsUprightQuad(idx)) {
      FlushSubdivided(tex);
      CopyQuad(tex, idx);
      i += 3;
      continue;
    }
    split(get(idx[0]), get(idx[1]), get(idx[2]), 0);
  }
  FlushSubdivided(tex);
}

void SdlRenderBackend::FlushSubdivided(DeviceTexture* tex) {
  if (!subXy_.empty())
    dev_->Geometry(tex, subXy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(subColors_.data()), 4,
                   subUv_.data(), 2 * sizeof(float), static_cast<int>(subXy_.size() / 2), nullptr, 0, 0);
  subXy_.clear();
  subUv_.clear();
  subColors_.clear();
}

bool SdlRenderBackend::FullAlpha(const DrawList& list, const DrawCommand& c) const {
  const uint32_t* idx = list.indices.data() + c.firstIndex;
  for (uint32_t i = 0; i < c.indexCount; ++i)
    if (colors_[4 * idx[i] + 3] != 255) return false;
  return true;
}

// Shapes from the atlas come as quads of their page rectangles, corners bottom-left,
// bottom-right, top-right, top-left (indices 0 1 2, 0 2 3), in one colour. The entry of the
// quad whose indices start at idx, or null when they are not such a quad.
const ShapeAtlas::Entry* SdlRenderBackend::ShapeQuad(const Sprite* page, const uint32_t* idx, uint32_t left) const {
  if (left < 6 || idx[3] != idx[0] || idx[4] != idx[2]) return nullptr;
  const uint32_t q[4] = {idx[0], idx[1], idx[2], idx[5]};
  for (int k = 1; k < 4; ++k)
    if (std::memcmp(&colors_[4 * q[0]], &colors_[4 * q[k]], 4) != 0) return nullptr;
  const ShapeAtlas::Entry* e = ShapeAtlas::At(page, {uv_[2 * q[3]], uv_[2 * q[3] + 1]});
  if (!e) return nullptr;
  constexpr float kSame = 1e-6f;
  auto near = [&](uint32_t k, float u, float v) {
    return std::fabs(uv_[2 * k] - u) <= kSame && std::fabs(uv_[2 * k + 1] - v) <= kSame;
  };
  if (!near(q[0], e->uvMin.x, e->uvMax.y) || !near(q[1], e->uvMax.x, e->uvMax.y) ||
      !near(q[2], e->uvMax.x, e->uvMin.y) || !near(q[3], e->uvMin.x, e->uvMin.y))
    return nullptr;
  return e;
}

namespace {

// Page coordinates to window pixels for one shape's quad: a parallelogram, from its
// bottom-left corner along its bottom and left edges.
struct QuadMap {
  float ox, oy, ax, ay, bx, by, u0, v1, du, dv;
  QuadMap(const ShapeAtlas::Entry& e, const float* xy, const uint32_t* idx) {
    ox = xy[2 * idx[0]], oy = xy[2 * idx[0] + 1];
    ax = xy[2 * idx[1]] - ox, ay = xy[2 * idx[1] + 1] - oy;
    bx = xy[2 * idx[5]] - ox, by = xy[2 * idx[5] + 1] - oy;
    u0 = e.uvMin.x, v1 = e.uvMax.y, du = e.uvMax.x - e.uvMin.x, dv = e.uvMax.y - e.uvMin.y;
  }
  Vector2 operator()(Vector2 uv) const {
    const float s = (uv.x - u0) / du, t = (v1 - uv.y) / dv;
    return {ox + ax * s + bx * t, oy + ay * s + by * t};
  }
};

}  // namespace

// The shape quad whose indices start at idx, as Describe found it this frame (its outline
// mapped to the window already), or null when it did not.
const SdlRenderBackend::KnownQuad* SdlRenderBackend::Known(const uint32_t* idx, uint32_t left) const {
  if (left < 6 || idx[0] >= quadAt_.size() || quadAt_[idx[0]] == 0) return nullptr;
  const KnownQuad& k = quads_[quadAt_[idx[0]] - 1];
  if (idx[1] != k.idx[1] || idx[2] != k.idx[2] || idx[3] != idx[0] || idx[4] != idx[2] || idx[5] != k.idx[5])
    return nullptr;
  return &k;
}

// Each shape of the atlas is drawn as its entry's outline instead of its quad, placed by
// the quad's own corners: that covers every pixel the quad would change and leaves out the
// clear corners it would blend for nothing.
void SdlRenderBackend::DrawOutlined(DeviceTexture* tex, const DrawCommand& c, const uint32_t* idx, uint32_t count,
                                    bool premultiplied) {
  outXy_.clear();
  outUv_.clear();
  outColors_.clear();
  local_.clear();
  auto colour = [&](const uint8_t* rgba, uint8_t* out) {
    if (premultiplied)
      out[0] = Premultiply(rgba[0], rgba[3]), out[1] = Premultiply(rgba[1], rgba[3]),
      out[2] = Premultiply(rgba[2], rgba[3]), out[3] = rgba[3];
    else
      std::memcpy(out, rgba, 4);
  };
  auto put = [&](Vector2 p, Vector2 uv, const uint8_t* rgba) {
    outXy_.insert(outXy_.end(), {p.x, p.y});
    outUv_.insert(outUv_.end(), {uv.x, uv.y});
    outColors_.insert(outColors_.end(), rgba, rgba + 4);
  };
  for (uint32_t i = 0; i + 2 < count;) {
    const KnownQuad* known = Known(idx + i, count - i);
    const ShapeAtlas::Entry* e = known ? known->entry : ShapeQuad(c.texture, idx + i, count - i);
    if (e) {
      const uint32_t* q = idx + i;
      i += 6;
      if (e->outlineUv.size() < 3) continue;
      uint8_t rgba[4];
      colour(&colors_[4 * q[0]], rgba);
      const auto first = static_cast<uint32_t>(outXy_.size() / 2);
      if (known) {
        for (size_t k = 0; k < e->outlineUv.size(); ++k) put(quadPoints_[known->firstPoint + k], e->outlineUv[k], rgba);
      } else {
        const QuadMap map(*e, xy_.data(), q);
        for (Vector2 uv : e->outlineUv) put(map(uv), uv, rgba);
      }
      for (uint32_t k = 1; k + 1 < e->outlineUv.size(); ++k)
        local_.insert(local_.end(), {first, first + k, first + k + 1});
      continue;
    }
    const auto first = static_cast<uint32_t>(outXy_.size() / 2);
    for (int k = 0; k < 3; ++k) {
      const uint32_t j = idx[i + k];
      uint8_t rgba[4];
      colour(&colors_[4 * j], rgba);
      put({xy_[2 * j], xy_[2 * j + 1]}, {uv_[2 * j], uv_[2 * j + 1]}, rgba);
    }
    local_.insert(local_.end(), {first, first + 1, first + 2});
    i += 3;
  }
  if (local_.empty()) return;
  Record(outXy_.data(), local_.data(), local_.size());
  dev_->Geometry(tex, outXy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(outColors_.data()), 4,
                 outUv_.data(), 2 * sizeof(float), static_cast<int>(outXy_.size() / 2), local_.data(),
                 static_cast<int>(local_.size()), 4);
}

// Also keeps each shape quad it finds, with its outline in window pixels, for the frame's
// draws of it (DrawOutlined), which would otherwise look the quad up and map it again. With
// `pieces` (the command's first piece), a quad's two pieces become one unit drawn whole, each
// marking the outline's box (the pixels the quad draws) and hashed over both triangles, so
// that the box follows from the hash as it does for any other piece.
void SdlRenderBackend::OutlinedBounds(const DrawList& list, const DrawCommand& c, float& x0, float& y0, float& x1,
                                      float& y1, DrawnPiece* pieces) {
  x0 = y0 = INFINITY, x1 = y1 = -INFINITY;
  auto add = [&](Vector2 p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  const uint32_t* idx = list.indices.data() + c.firstIndex;
  for (uint32_t i = 0; i + 2 < c.indexCount;) {
    if (const ShapeAtlas::Entry* e = ShapeQuad(c.texture, idx + i, c.indexCount - i)) {
      const QuadMap map(*e, xy_.data(), idx + i);
      const bool keep = quadAt_[idx[i]] == 0;
      if (keep) {
        quads_.push_back({e,
                          {idx[i], idx[i + 1], idx[i + 2], idx[i + 3], idx[i + 4], idx[i + 5]},
                          static_cast<uint32_t>(quadPoints_.size())});
        quadAt_[idx[i]] = static_cast<uint32_t>(quads_.size());
      }
      float qx0 = INFINITY, qy0 = INFINITY, qx1 = -INFINITY, qy1 = -INFINITY;
      for (Vector2 uv : e->outlineUv) {
        const Vector2 p = map(uv);
        qx0 = std::min(qx0, p.x), qx1 = std::max(qx1, p.x), qy0 = std::min(qy0, p.y), qy1 = std::max(qy1, p.y);
        if (keep) quadPoints_.push_back(p);
      }
      if (qx1 >= qx0) add({qx0, qy0}), add({qx1, qy1});
      if (pieces) {
        DrawnPiece* q = pieces + i / 3;
        const uint64_t both = Mix(q[0].hash, q[1].hash);
        // An outline of fewer than three points draws nothing.
        const Rect box =
            qx1 >= qx0 && e->outlineUv.size() >= 3 ? Rect{qx0 - 1, qy0 - 1, qx1 - qx0 + 2, qy1 - qy0 + 2} : Rect{};
        q[0] = {Mix(both, 1), box};
        q[1] = {Mix(both, 2), box};
        const size_t at = static_cast<size_t>(q - pieces_.data());
        units_[at] = 2, units_[at + 1] = 0;
      }
      i += 6;
      continue;
    }
    for (int k = 0; k < 3; ++k) add({xy_[2 * idx[i + k]], xy_[2 * idx[i + k] + 1]});
    i += 3;
  }
}

void SdlRenderBackend::Record(const float* xy, const uint32_t* idx, size_t count) {
  if (!recording_) return;
  for (size_t i = 0; i < count; ++i) recorded_.insert(recorded_.end(), {xy[2 * idx[i]], xy[2 * idx[i] + 1]});
}

void SdlRenderBackend::DrawTriangles(const DrawList& list, const DrawCommand& c, const uint32_t* idx, uint32_t count) {
  bool opaque = false, premultiplied = false;
  DeviceTexture* tex = c.texture ? TextureFor(*c.texture, c.silhouette, &opaque, &premultiplied) : nullptr;
  if (c.texture && !tex) return;
  // An image without a transparent pixel at full opacity covers what lies below exactly as
  // blending it would, without reading it.
  if (tex && !premultiplied)
    dev_->SetTextureBlendMode(tex, opaque && FullAlpha(list, c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (tex && outlines_ && ShapeAtlas::IsPage(c.texture)) {
    DrawOutlined(tex, c, idx, count, premultiplied);
    return;
  }
  if (tex && software_) {
    DrawSubdivided(tex, list, c);
    return;
  }
  // SDL checks every vertex it is handed, so each call gets only the vertices its indices
  // use (one run of the list, as commands are added), with the indices counted from there.
  if (count == 0) return;
  uint32_t lo = idx[0], hi = idx[0];
  for (uint32_t i = 1; i < count; ++i) {
    lo = std::min(lo, idx[i]);
    hi = std::max(hi, idx[i]);
  }
  local_.resize(count);
  for (uint32_t i = 0; i < count; ++i) local_[i] = idx[i] - lo;
  Record(xy_.data() + 2 * lo, local_.data(), local_.size());
  const uint8_t* rgba = colors_.data() + 4 * lo;
  if (premultiplied) {
    premultipliedColors_.assign(rgba, rgba + 4 * (hi - lo + 1));
    for (size_t k = 0; k < premultipliedColors_.size(); k += 4)
      for (size_t ch = 0; ch < 3; ++ch)
        premultipliedColors_[k + ch] = Premultiply(premultipliedColors_[k + ch], premultipliedColors_[k + 3]);
    rgba = premultipliedColors_.data();
  }
  dev_->Geometry(tex, xy_.data() + 2 * lo, 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(rgba), 4,
                 tex ? uv_.data() + 2 * lo : nullptr, 2 * sizeof(float), static_cast<int>(hi - lo + 1), local_.data(),
                 static_cast<int>(count), 4);
}

void SdlRenderBackend::DrawTextLines(const TextBlock& t, const Letterbox& box, Vector2 shift, Color color) {
  const int px = std::max(1, static_cast<int>(std::lround(t.size * box.scale)));
  const int maxWidth = t.wrap ? static_cast<int>(std::floor(t.rect.width * box.scale)) : 0;
  std::vector<std::string> lines = Font::WrapLines(t.text, px, t.bold, maxWidth);
  const float skip = static_cast<float>(Font::LineSkip(px, t.bold)) * t.lineSpacing;
  const float total = skip * static_cast<float>(lines.size());
  Rect r = box.Viewport();
  Vector2 topLeft = box.LogicalToWindow({t.rect.x, t.rect.y}) + shift * box.scale;
  const float w = t.rect.width * box.scale, h = t.rect.height * box.scale;
  (void)r;
  int row = static_cast<int>(t.anchor) / 3, col = static_cast<int>(t.anchor) % 3;
  float y = topLeft.y + (row == 0 ? 0.f : row == 1 ? (h - total) / 2 : h - total);
  for (const std::string& line : lines) {
    if (!line.empty()) {
      TextTexture* tt = TextureForLine(line, px, t.bold);
      float lw = tt ? static_cast<float>(tt->width) : static_cast<float>(Font::MeasureWidth(line, px, t.bold));
      float x = topLeft.x + (col == 0 ? 0.f : col == 1 ? (w - lw) / 2 : w - lw);
      if (tt) {
        dev_->SetTextureColorMod(tt->texture, Byte(color.r), Byte(color.g), Byte(color.b));
        dev_->SetTextureAlphaMod(tt->texture, Byte(color.a));
        SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(tt->width), static_cast<float>(tt->height)};
        dev_->CopyF(tt->texture, nullptr, &dst);
      } else {
        // No face: one outlined box per character keeps the layout readable.
        dev_->SetDrawColor(Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        float cx = x;
        for (char32_t cp : DecodeUtf8(line)) {
          std::string one;
          AppendUtf8(one, cp);
          float cw = static_cast<float>(Font::MeasureWidth(one, px, t.bold));
          if (cp != ' ') {
            SDL_FRect b{cx + cw * 0.1f, y + px * 0.15f, cw * 0.8f, px * 0.75f};
            dev_->DrawRectF(&b);
          }
          cx += cw;
        }
      }
    }
    y += skip;
  }
}

void SdlRenderBackend::DrawText(const TextBlock& t, const Letterbox& box) {
  if (t.shadowColor.a > 0) {
    Color s = t.shadowColor;
    s.a *= t.color.a;
    DrawTextLines(t, box, t.shadowOffset, s);
  }
  DrawTextLines(t, box, {0, 0}, t.color);
}

void SdlRenderBackend::Evict() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.image) dev_->DestroyTexture(it->second.image);
      if (it->second.silhouette) dev_->DestroyTexture(it->second.silhouette);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) dev_->DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderBackend::Begin(const DrawList& list, const Letterbox& box) {
  dev_->SetClipRect(nullptr);
  dev_->SetDrawBlendMode(SDL_BLENDMODE_NONE);
  dev_->SetDrawColor(0, 0, 0, 255);
  dev_->Clear();
  Rect v = box.Viewport();
  SDL_FRect screen{v.x, v.y, v.width, v.height};
  const Color& bg = list.clearColor;
  dev_->SetDrawColor(Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  dev_->FillRectF(&screen);
}

void SdlRenderBackend::DrawCommands(const DrawList& list, const Letterbox& box, const std::vector<uint8_t>& which,
                                    bool wanted) {
  Rect v = box.Viewport();
  SDL_Rect clip{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                static_cast<int>(std::ceil(v.width)), static_cast<int>(std::ceil(v.height))};
  dev_->SetClipRect(&clip);
  dev_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < list.commands.size(); ++i) {
    if ((i < which.size() && which[i]) != wanted) continue;
    const DrawCommand& c = list.commands[i];
    if (c.kind == DrawCommand::Kind::Triangles)
      DrawTriangles(list, c, list.indices.data() + c.firstIndex, c.indexCount);
    else if (c.text < list.texts.size())
      DrawText(list.texts[c.text], box);
  }
  dev_->SetClipRect(nullptr);
}

// The window pixels a text block's lines (and shadow) may touch, as DrawTextLines lays them out.
Rect SdlRenderBackend::TextBounds(const TextBlock& t, const Letterbox& box, std::vector<TextTexture*>* used) {
  const int px = std::max(1, static_cast<int>(std::lround(t.size * box.scale)));
  const int maxWidth = t.wrap ? static_cast<int>(std::floor(t.rect.width * box.scale)) : 0;
  std::vector<std::string> lines = Font::WrapLines(t.text, px, t.bold, maxWidth);
  const float skip = static_cast<float>(Font::LineSkip(px, t.bold)) * t.lineSpacing;
  const float total = skip * static_cast<float>(lines.size());
  const Vector2 topLeft = box.LogicalToWindow({t.rect.x, t.rect.y});
  const float w = t.rect.width * box.scale, h = t.rect.height * box.scale;
  const int row = static_cast<int>(t.anchor) / 3, col = static_cast<int>(t.anchor) % 3;
  float y = topLeft.y + (row == 0 ? 0.f : row == 1 ? (h - total) / 2 : h - total);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const std::string& line : lines) {
    if (!line.empty()) {
      TextTexture* tt = TextureForLine(line, px, t.bold);
      if (tt && used) used->push_back(tt);
      float lw = tt ? static_cast<float>(tt->width) : static_cast<float>(Font::MeasureWidth(line, px, t.bold));
      float lh = std::max({tt ? static_cast<float>(tt->height) : 0.f, skip, static_cast<float>(px)});
      float x = topLeft.x + (col == 0 ? 0.f : col == 1 ? (w - lw) / 2 : w - lw);
      x0 = std::min(x0, x), x1 = std::max(x1, x + lw), y0 = std::min(y0, y), y1 = std::max(y1, y + lh);
    }
    y += skip;
  }
  if (!(x1 >= x0)) return {};
  if (t.shadowColor.a > 0) {
    const Vector2 s = t.shadowOffset * box.scale;
    x0 += std::min(0.f, s.x), x1 += std::max(0.f, s.x), y0 += std::min(0.f, s.y), y1 += std::max(0.f, s.y);
  }
  // Lines are placed on whole pixels: a margin for the rounding.
  return {x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4};
}

// What each command draws and where: a hash of its texture, version and every vertex it
// uses in window pixels (or of its text and looks), its box and the pixels it covers. With
// `pieces`, the same pass also lists the frame's pieces for partial frames: each triangle
// (its corners and the draw's texture and blending) and text block, with its window box.
// The vertices are read once: a command's hash is made of its triangles' hashes.
void SdlRenderBackend::Describe(const DrawList& list, const Letterbox& box, bool pieces) {
  hashes_.clear();
  boxes_.clear();
  areas_.clear();
  lastTextBoxes_.swap(textBoxes_);
  textBoxes_.clear();
  if (pieces) {
    lastPieces_.swap(pieces_);
    std::swap(lastPieceIndex_, pieceIndex_);
    pieces_.clear();
    pieceStart_.clear();
    units_.clear();
  }
  for (const DrawCommand& c : list.commands) {
    if (pieces) pieceStart_.push_back(static_cast<uint32_t>(pieces_.size()));
    if (c.kind == DrawCommand::Kind::Text) {
      uint64_t h = 0x7e47;
      Rect r;
      if (c.text < list.texts.size()) {
        const TextBlock& t = list.texts[c.text];
        h = Mix(h, std::hash<std::string>{}(t.text));
        h = Mix(h, Bits(t.size, t.lineSpacing));
        h = Mix(Mix(h, Bits(t.color.r, t.color.g)), Bits(t.color.b, t.color.a));
        h = Mix(Mix(h, Bits(t.rect.x, t.rect.y)), Bits(t.rect.width, t.rect.height));
        h = Mix(h, (static_cast<uint64_t>(t.anchor) << 2) | (t.wrap ? 2 : 0) | (t.bold ? 1 : 0));
        h = Mix(Mix(h, Bits(t.shadowColor.r, t.shadowColor.g)), Bits(t.shadowColor.b, t.shadowColor.a));
        h = Mix(Mix(h, Bits(t.shadowOffset.x, t.shadowOffset.y)), Bits(box.scale, box.offset.x + box.offset.y));
        // The hash holds the letterbox's offsets only summed; the box needs each.
        const uint64_t key = Mix(h, Bits(box.offset.x, box.offset.y));
        if (auto it = textBoxes_.find(key); it != textBoxes_.end()) {
          r = it->second.box;
        } else if (auto last = lastTextBoxes_.find(key); last != lastTextBoxes_.end()) {
          // Its textures were used last frame, so none has been freed since.
          for (TextTexture* line : last->second.lines) line->lastUsed = frame_;
          r = last->second.box;
          textBoxes_.emplace(key, std::move(last->second));
        } else {
          TextBox made;
          made.box = r = TextBounds(t, box, &made.lines);
          textBoxes_.emplace(key, std::move(made));
        }
      }
      hashes_.push_back(h);
      boxes_.push_back(r);
      areas_.push_back(static_cast<double>(r.width) * r.height);
      if (pieces) pieces_.push_back({h, r});
      continue;
    }
    uint64_t h = Mix(reinterpret_cast<uintptr_t>(c.texture), c.texture ? c.texture->version : 0);
    h = Mix(h, c.texture ? c.texture->serial : 0);
    const uint64_t texture = h;
    h = Mix(h, (static_cast<uint64_t>(c.indexCount) << 1) | (c.silhouette ? 1 : 0));
    double area = 0;
    bool fullAlpha = true;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    const uint32_t* idx = list.indices.data() + c.firstIndex;
    const size_t first = pieces_.size();
    uint32_t i = 0;
    for (; i + 2 < c.indexCount; i += 3) {
      // The triangle's corners alone; the draw's state joins its piece's hash below.
      uint64_t t = 0x7419;
      float tx0 = INFINITY, ty0 = INFINITY, tx1 = -INFINITY, ty1 = -INFINITY;
      for (int k = 0; k < 3; ++k) {
        const uint32_t q = idx[i + k];
        uint32_t rgba = 0;
        std::memcpy(&rgba, &colors_[4 * q], 4);
        fullAlpha &= colors_[4 * q + 3] == 255;
        const float x = xy_[2 * q], y = xy_[2 * q + 1];
        t = Mix(Mix(Mix(t, Bits(x, y)), Bits(uv_[2 * q], uv_[2 * q + 1])), rgba);
        tx0 = std::min(tx0, x), tx1 = std::max(tx1, x), ty0 = std::min(ty0, y), ty1 = std::max(ty1, y);
      }
      h = Mix(h, t);
      x0 = std::min(x0, tx0), x1 = std::max(x1, tx1), y0 = std::min(y0, ty0), y1 = std::max(y1, ty1);
      const float* a = &xy_[2 * idx[i]];
      const float* b = &xy_[2 * idx[i + 1]];
      const float* d = &xy_[2 * idx[i + 2]];
      area += std::fabs((b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0])) / 2;
      // A pixel whose centre lies on the box's edge may be filled: a margin of one.
      if (pieces) pieces_.push_back({t, Rect{tx0 - 1, ty0 - 1, tx1 - tx0 + 2, ty1 - ty0 + 2}});
    }
    for (; i < c.indexCount; ++i) {
      const uint32_t q = idx[i];
      uint32_t rgba = 0;
      std::memcpy(&rgba, &colors_[4 * q], 4);
      fullAlpha &= colors_[4 * q + 3] == 255;
      h = Mix(Mix(Mix(h, Bits(xy_[2 * q], xy_[2 * q + 1])), Bits(uv_[2 * q], uv_[2 * q + 1])), rgba);
      x0 = std::min(x0, xy_[2 * q]), x1 = std::max(x1, xy_[2 * q]);
      y0 = std::min(y0, xy_[2 * q + 1]), y1 = std::max(y1, xy_[2 * q + 1]);
    }
    if (pieces) {
      // A triangle's pixels depend on the draw's texture and on whether it is blended, which
      // only the whole draw's alpha decides.
      const uint64_t state = Mix(texture, (c.silhouette ? 2 : 0) | (fullAlpha ? 1 : 0));
      for (size_t p = first; p < pieces_.size(); ++p) pieces_[p].hash = Mix(state, pieces_[p].hash);
    }
    // Atlas shapes are drawn as their outlines (DrawOutlined), whose box is the one to meet.
    if (outlines_ && ShapeAtlas::IsPage(c.texture)) {
      if (pieces) units_.resize(pieces_.size(), 1);
      OutlinedBounds(list, c, x0, y0, x1, y1, pieces ? pieces_.data() + first : nullptr);
    }
    hashes_.push_back(h);
    // A pixel whose centre lies on the box's edge may be filled: a margin of one.
    boxes_.push_back(x1 >= x0 ? Rect{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2} : Rect{});
    areas_.push_back(area);
  }
  if (pieces) {
    pieceStart_.push_back(static_cast<uint32_t>(pieces_.size()));
    units_.resize(pieces_.size(), 1);
    pieceIndex_.Build(pieces_);
  }
}

bool SdlRenderBackend::Cacheable(const std::vector<uint8_t>* set, std::vector<uint8_t>& out, double& area) const {
  const size_t n = hashes_.size();
  out.assign(n, 0);
  area = 0;
  // The draws drawn anew so far, and the box around them all for a quick answer.
  std::vector<const Rect*> fresh;
  float fx0 = INFINITY, fy0 = INFINITY, fx1 = -INFINITY, fy1 = -INFINITY;
  auto meets = [&](const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return false;
    if (r.x >= fx1 || r.xMax() <= fx0 || r.y >= fy1 || r.yMax() <= fy0) return false;
    for (const Rect* f : fresh)
      if (r.x < f->xMax() && f->x < r.xMax() && r.y < f->yMax() && f->y < r.yMax()) return true;
    return false;
  };
  for (size_t i = 0; i < n; ++i) {
    const Rect& r = boxes_[i];
    const bool wanted = set ? (i < set->size() && (*set)[i]) : i < previous_.size() && hashes_[i] == previous_[i];
    if (wanted && set && (i >= cachedHashes_.size() || hashes_[i] != cachedHashes_[i])) return false;
    if (wanted && !meets(r)) {
      out[i] = 1;
      area += areas_[i];
      continue;
    }
    if (wanted && set) return false;
    if (r.width > 0 && r.height > 0) {
      fresh.push_back(&r);
      fx0 = std::min(fx0, r.x), fy0 = std::min(fy0, r.y), fx1 = std::max(fx1, r.xMax()), fy1 = std::max(fy1, r.yMax());
    }
  }
  if (set)
    for (size_t i = n; i < set->size(); ++i)
      if ((*set)[i]) return false;
  return true;
}

// Readies the still layers' cache, composing it anew when what it holds changed or a good
// deal more stands still now; returns how many commands it covers (0: the cache is not used,
// the caller starts from a cleared window).
size_t SdlRenderBackend::FromCache(const DrawList& list, const Letterbox& box) {
  int w = 0, h = 0;
  dev_->OutputSize(&w, &h);
  const Rect v = box.Viewport();
  const double screen = static_cast<double>(v.width) * v.height;
  std::vector<uint8_t> check;
  double area = 0;
  const bool holds =
      still_ && stillWidth_ == w && stillHeight_ == h && cachedArea_ > 0 && Cacheable(&inCache_, check, area);
  double candidateArea = 0;
  Cacheable(nullptr, candidates_, candidateArea);
  const bool better = candidateArea >= kStillWorth * screen && (!holds || candidateArea > cachedArea_ + 0.05 * screen);
  if (!holds && !better) {
    cachedArea_ = 0;
    return 0;
  }
  if (better) {
    if (!still_ || stillWidth_ != w || stillHeight_ != h) {
      stillPieces_.clear();
      if (still_) dev_->DestroyTexture(still_);
      still_ = dev_->CreateTexture(w, h, true);
      stillWidth_ = w;
      stillHeight_ = h;
      if (!still_) {
        cacheStill_ = false;
        return 0;
      }
      dev_->SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
      dev_->SetTextureScaleMode(still_, SDL_ScaleModeNearest);
    }
    cachedArea_ = 0;
    if (dev_->SetRenderTarget(still_) != 0) {
      cacheStill_ = false;
      stillPieces_.clear();
      return 0;
    }
    if (!PatchStill(list, box)) {
      Begin(list, box);
      DrawCommands(list, box, candidates_, true);
    }
    dev_->SetRenderTarget(target_);
    inCache_.swap(candidates_);
    cachedHashes_ = hashes_;
    cachedArea_ = candidateArea;
    ++cacheBuilds_;
  }
  return static_cast<size_t>(std::count(inCache_.begin(), inCache_.end(), 1));
}

namespace {
// The rectangles a partial frame (or a patch of the still-layer cache) draws again in, fitted
// round the changed tiles. Each one costs a copy from the cache, a draw call for each draw
// drawn again in it and, copied out of the back buffer, a round trip to the display: about
// as much as restoring and drawing this many pixels more on software GL (measured in the
// ordinary battle: 4000 to 8000 did best). Beyond the most rectangles the cost is raised.
constexpr double kPartialRectCost = 6000;
constexpr size_t kPartialMostRects = 32;

std::vector<PixelRect> FittedRects(const DamageGrid& tiles) {
  std::vector<PixelRect> rects = tiles.Fit(kPartialRectCost);
  for (double cost = 4 * kPartialRectCost; rects.size() > kPartialMostRects; cost *= 4) rects = tiles.Fit(cost);
  return rects;
}
}  // namespace

// The still-layer cache is drawn again in part only while that covers less than this share.
constexpr double kPatchWorth = 0.5;

// Brings the still-layer cache (the current target) from the draws it holds to the candidates
// by drawing again only where the two sets differ (each set in drawing order, compared as
// partial frames compare pieces): a HUD text or a card's tint that changes would otherwise
// have the whole cache composed anew. False (nothing drawn) when it must be composed whole:
// nothing known about it, SDL's software renderer, or too much changed.
bool SdlRenderBackend::PatchStill(const DrawList& list, const Letterbox& box) {
  std::vector<DrawnPiece> now;
  std::vector<uint32_t> commands;
  for (size_t i = 0; i < candidates_.size(); ++i)
    if (candidates_[i]) {
      now.push_back({hashes_[i], boxes_[i]});
      commands.push_back(static_cast<uint32_t>(i));
    }
  const Rect v = box.Viewport();
  const Color& bg = list.clearColor;
  const uint64_t key = Mix(Mix(Bits(v.x, v.y), Bits(v.width, v.height)), Mix(Bits(bg.r, bg.g), Bits(bg.b, bg.a)));
  std::vector<DrawnPiece> before;
  before.swap(stillPieces_);
  stillPieces_ = now;
  const bool known = !software_ && stillKey_ == key && !before.empty();
  stillKey_ = key;
  if (!known) return false;
  DamageGrid& tiles = stillRegion_;
  tiles.Reset(stillWidth_, stillHeight_);
  MarkChanges(before, now, tiles);
  // Rectangles fitted round the tiles, each drawn again whole: its background, then every
  // candidate that touches it, in order, clipped to it (GL clips exactly: the pixels inside
  // are those drawing everything gives).
  const std::vector<PixelRect> rects = FittedRects(tiles);
  double covered = 0;
  for (const PixelRect& r : rects) covered += static_cast<double>(r.w) * r.h;
  if (covered > kPatchWorth * static_cast<double>(stillWidth_) * stillHeight_) return false;
  const SDL_FRect screen{v.x, v.y, v.width, v.height};
  const SDL_Rect inside{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                        static_cast<int>(std::ceil(v.width)), static_cast<int>(std::ceil(v.height))};
  for (const PixelRect& r : rects) {
    const SDL_Rect clip{r.x, r.y, r.w, r.h};
    dev_->SetClipRect(&clip);
    dev_->SetDrawBlendMode(SDL_BLENDMODE_NONE);
    dev_->SetDrawColor(0, 0, 0, 255);
    dev_->FillRect(&clip);
    dev_->SetDrawColor(Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    dev_->FillRectF(&screen);
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&clip, &inside, &drawn)) continue;
    dev_->SetClipRect(&drawn);
    dev_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    const Rect part = ToRect(drawn);
    for (size_t k = 0; k < now.size(); ++k) {
      if (!now[k].box.Overlaps(part)) continue;
      const DrawCommand& c = list.commands[commands[k]];
      if (c.kind == DrawCommand::Kind::Triangles)
        DrawTriangles(list, c, list.indices.data() + c.firstIndex, c.indexCount);
      else if (c.text < list.texts.size())
        DrawText(list.texts[c.text], box);
    }
  }
  dev_->SetClipRect(nullptr);
  ++stillPatches_;
  return true;
}

// A partial frame is drawn only while it fills less than this share of the window: beyond
// it, copying the whole cache costs about the same and spares the bookkeeping.
constexpr double kPartialWorth = 0.7;
// Frames of changes kept, for outputs that hold an older frame than the last one.
constexpr size_t kKeptFrames = 4;

bool SdlRenderBackend::TrackChanges(const DrawList& list, const Letterbox& box, int keptAge) {
  int w = 0, h = 0;
  dev_->OutputSize(&w, &h);
  // What every pixel starts from: the output's size, the letterbox and the clear colour.
  const Rect v = box.Viewport();
  const Color& bg = list.clearColor;
  const uint64_t key =
      Mix(Mix(Mix(static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h), Bits(v.x, v.y)), Bits(v.width, v.height)),
          Mix(Bits(bg.r, bg.g), Bits(bg.b, bg.a)));
  changes_.resize(kKeptFrames);
  std::rotate(changes_.rbegin(), changes_.rbegin() + 1, changes_.rend());
  DamageGrid& now = changes_[0];
  now.Reset(w, h);
  if (key == frameKey_ && frame_ > 1) {
    MarkChanges(lastPieces_, lastPieceIndex_, pieces_, pieceIndex_, now);
    knownChanges_ = std::min(knownChanges_ + 1, kKeptFrames);
  } else {
    knownChanges_ = 0;
  }
  frameKey_ = key;
  if (keptAge < 1 || static_cast<size_t>(keptAge) > knownChanges_ || fromCache_ == 0) return false;

  // The tiles that differ from what the output holds, as rectangles fitted round them that
  // do not overlap: each is copied back from the cache and every draw drawn anew that touches
  // it drawn again, clipped to it.
  region_ = now;
  for (int k = 1; k < keptAge; ++k) region_.Add(changes_[k]);
  if (region_.share() > kPartialWorth) return false;
  rects_ = FittedRects(region_);
  double covered = 0;
  for (const PixelRect& r : rects_) covered += static_cast<double>(r.w) * r.h;
  redrawn_ = w > 0 && h > 0 ? covered / (static_cast<double>(w) * h) : 1;
  return redrawn_ <= kPartialWorth;
}

// Draws the frame inside the rectangles only: each one's pixels from the cache, then every
// draw not in the cache that may touch it, in order, clipped to it. GL clips exactly, so the
// pixels inside are those drawing everything gives; a rectangle that overlaps an earlier one
// composes the shared pixels again from the cache, just as right.
void SdlRenderBackend::DrawChanged(const DrawList& list, const Letterbox& box) {
  const Rect v = box.Viewport();
  const SDL_Rect inside{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                        static_cast<int>(std::ceil(v.width)), static_cast<int>(std::ceil(v.height))};
  for (const PixelRect& r : rects_) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    dev_->SetClipRect(nullptr);
    dev_->Copy(still_, &rect, &rect);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&rect, &inside, &clip)) continue;
    dev_->SetClipRect(&clip);
    dev_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    const Rect part = ToRect(clip);
    for (size_t n = 0; n < list.commands.size(); ++n) {
      if ((n < inCache_.size() && inCache_[n]) || !boxes_[n].Overlaps(part)) continue;
      const DrawCommand& c = list.commands[n];
      if (c.kind == DrawCommand::Kind::Text) {
        if (c.text < list.texts.size() && pieces_[pieceStart_[n]].box.Overlaps(part)) DrawText(list.texts[c.text], box);
        continue;
      }
      kept_.clear();
      const uint32_t* idx = list.indices.data() + c.firstIndex;
      const uint32_t first = pieceStart_[n], end = pieceStart_[n + 1];
      for (uint32_t p = first; p < end;) {
        const uint32_t unit = std::max<uint32_t>(1, units_[p]);
        bool touches = false;
        for (uint32_t k = p; k < p + unit && k < end; ++k) touches |= pieces_[k].box.Overlaps(part);
        if (touches)
          kept_.insert(kept_.end(), idx + 3 * (p - first), idx + 3 * std::min(p + unit - first, end - first));
        p += unit;
      }
      if (!kept_.empty()) DrawTriangles(list, c, kept_.data(), static_cast<uint32_t>(kept_.size()));
    }
  }
  dev_->SetClipRect(nullptr);
}

void SdlRenderBackend::Draw(const DrawList& list, const Letterbox& box, int keptAge) {
  ++frame_;
  const size_t n = list.vertices.size();
  xy_.resize(n * 2);
  uv_.resize(n * 2);
  colors_.resize(n * 4);
  // A quad's corners share their colour: it is turned into bytes once.
  Color last{-1, -1, -1, -1};
  uint8_t bytes[4] = {};
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& dv = list.vertices[i];
    Vector2 p = box.LogicalToWindow(dv.position);
    xy_[2 * i] = p.x;
    xy_[2 * i + 1] = p.y;
    uv_[2 * i] = dv.uv.x;
    uv_[2 * i + 1] = dv.uv.y;
    if (!(dv.color.r == last.r && dv.color.g == last.g && dv.color.b == last.b && dv.color.a == last.a)) {
      last = dv.color;
      bytes[0] = Byte(last.r), bytes[1] = Byte(last.g), bytes[2] = Byte(last.b), bytes[3] = Byte(last.a);
    }
    std::memcpy(&colors_[4 * i], bytes, 4);
  }
  quadAt_.assign(n, 0);
  quads_.clear();
  quadPoints_.clear();
  fromCache_ = 0;
  target_ = dev_->GetRenderTarget();
  bool partial = false;
  if (cacheStill_) {
    // SDL's software renderer never draws a part: see the class comment.
    Describe(list, box, !software_);
    fromCache_ = FromCache(list, box);
    if (!software_) partial = TrackChanges(list, box, keptAge);
    previous_.swap(hashes_);
  }
  static const std::vector<uint8_t> none;
  if (!partial) redrawn_ = 1;
  drewPart_ = false;
  recorded_.clear();
  if (fromCache_ == 0) {
    Begin(list, box);
    DrawCommands(list, box, none, false);
  } else if (partial) {
    DrawChanged(list, box);
    drewPart_ = true;
  } else {
    dev_->SetClipRect(nullptr);
    dev_->Copy(still_, nullptr, nullptr);
    DrawCommands(list, box, inCache_, false);
  }
  dev_->Finish(drewPart_ ? &rects_ : nullptr);
  Evict();
}

}  // namespace eng
