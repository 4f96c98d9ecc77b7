#include "engine/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace eng {
namespace {

// Frames a texture may go undrawn before it is freed.
constexpr uint64_t kKeepFrames = 240;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [k, t] : sprites_) {
    if (t.image) SDL_DestroyTexture(t.image);
    if (t.silhouette) SDL_DestroyTexture(t.silhouette);
  }
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SdlRenderBackend::TextureFor(const Sprite& sprite, bool silhouette) {
  if (sprite.width <= 0 || sprite.height <= 0 ||
      sprite.pixels.size() < static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height))
    return nullptr;
  SpriteTexture& e = sprites_[&sprite];
  if (e.version != sprite.version || e.width != sprite.width || e.height != sprite.height) {
    if (e.image) SDL_DestroyTexture(e.image);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    e = SpriteTexture{};
    e.version = sprite.version;
    e.width = sprite.width;
    e.height = sprite.height;
  }
  e.lastUsed = frame_;
  SDL_Texture*& slot = silhouette ? e.silhouette : e.image;
  if (slot) return slot;
  slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
  if (!slot) {
    Log::Warning("Render: could not make a texture for sprite \"" + sprite.name + "\": " + SDL_GetError());
    return nullptr;
  }
  if (silhouette) {
    std::vector<uint32_t> white(sprite.pixels.begin(), sprite.pixels.begin() + sprite.width * sprite.height);
    for (uint32_t& p : white) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    SDL_UpdateTexture(slot, nullptr, white.data(), sprite.width * 4);
  } else {
    SDL_UpdateTexture(slot, nullptr, sprite.pixels.data(), sprite.width * 4);
  }
  SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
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
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.width = surface->w;
  t.height = surface->h;
  t.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(std::move(key), t).first->second;
}

void SdlRenderBackend::DrawTriangles(const DrawList& list, const DrawCommand& c, const Letterbox&) {
  SDL_Texture* tex = c.texture ? TextureFor(*c.texture, c.silhouette) : nullptr;
  if (c.texture && !tex) return;
  SDL_RenderGeometryRaw(renderer_, tex, xy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(colors_.data()), 4, tex ? uv_.data() : nullptr,
                        2 * sizeof(float), static_cast<int>(list.vertices.size()), list.indices.data() + c.firstIndex,
                        static_cast<int>(c.indexCount), 4);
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
        SDL_SetTextureColorMod(tt->texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(tt->texture, Byte(color.a));
        SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(tt->width), static_cast<float>(tt->height)};
        SDL_RenderCopyF(renderer_, tt->texture, nullptr, &dst);
      } else {
        // No face: one outlined box per character keeps the layout readable.
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        float cx = x;
        for (char32_t cp : DecodeUtf8(line)) {
          std::string one;
          AppendUtf8(one, cp);
          float cw = static_cast<float>(Font::MeasureWidth(one, px, t.bold));
          if (cp != ' ') {
            SDL_FRect b{cx + cw * 0.1f, y + px * 0.15f, cw * 0.8f, px * 0.75f};
            SDL_RenderDrawRectF(renderer_, &b);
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
      if (it->second.image) SDL_DestroyTexture(it->second.image);
      if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderBackend::Draw(const DrawList& list, const Letterbox& box) {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Rect v = box.Viewport();
  SDL_FRect screen{v.x, v.y, v.width, v.height};
  const Color& bg = list.clearColor;
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderFillRectF(renderer_, &screen);
  SDL_Rect clip{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                static_cast<int>(std::ceil(v.width)), static_cast<int>(std::ceil(v.height))};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const size_t n = list.vertices.size();
  xy_.resize(n * 2);
  uv_.resize(n * 2);
  colors_.resize(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& dv = list.vertices[i];
    Vector2 p = box.LogicalToWindow(dv.position);
    xy_[2 * i] = p.x;
    xy_[2 * i + 1] = p.y;
    uv_[2 * i] = dv.uv.x;
    uv_[2 * i + 1] = dv.uv.y;
    colors_[4 * i] = Byte(dv.color.r);
    colors_[4 * i + 1] = Byte(dv.color.g);
    colors_[4 * i + 2] = Byte(dv.color.b);
    colors_[4 * i + 3] = Byte(dv.color.a);
  }
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Triangles)
      DrawTriangles(list, c, box);
    else if (c.text < list.texts.size())
      DrawText(list.texts[c.text], box);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  Evict();
}

}  // namespace eng
