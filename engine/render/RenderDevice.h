#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/render/Damage.h"

namespace eng {

/// A texture of a RenderDevice (what it is depends on the device).
struct DeviceTexture;

/// The few drawing operations SdlRenderBackend replays a frame with, as SDL_Renderer has
/// them: textures (ARGB8888), a render target, a clip rectangle, triangles, copies and
/// fills. Two devices: SDL's renderer itself, and CpuRenderDevice, which draws on the
/// processor and hands the window only the finished pixels (for software GL, which fills
/// pixels several times slower). Calls return 0 on success, as SDL's do.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  /// SDL's own software renderer (which samples its own way: see SdlRenderBackend).
  virtual bool sdlSoftware() const = 0;
  /// Whether textures can be drawn into.
  virtual bool targets() const = 0;
  virtual int OutputSize(int* w, int* h) = 0;

  virtual DeviceTexture* CreateTexture(int w, int h, bool target) = 0;
  /// A static texture holding the surface's pixels.
  virtual DeviceTexture* CreateTextureFromSurface(SDL_Surface* surface) = 0;
  virtual void DestroyTexture(DeviceTexture* texture) = 0;
  virtual int UpdateTexture(DeviceTexture* texture, const SDL_Rect* rect, const void* pixels, int pitch) = 0;
  virtual int SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) = 0;
  virtual int SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) = 0;
  virtual int SetTextureColorMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b) = 0;
  virtual int SetTextureAlphaMod(DeviceTexture* texture, Uint8 a) = 0;
  virtual int QueryTexture(DeviceTexture* texture, int* w, int* h) = 0;

  /// Null draws into the output.
  virtual int SetRenderTarget(DeviceTexture* texture) = 0;
  virtual DeviceTexture* GetRenderTarget() = 0;
  virtual int SetClipRect(const SDL_Rect* rect) = 0;
  virtual int SetDrawBlendMode(SDL_BlendMode mode) = 0;
  virtual int SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) = 0;
  /// The whole target in the draw colour, clip or not.
  virtual int Clear() = 0;
  virtual int FillRect(const SDL_Rect* rect) = 0;
  virtual int FillRectF(const SDL_FRect* rect) = 0;
  virtual int DrawRectF(const SDL_FRect* rect) = 0;
  /// As SDL_RenderGeometryRaw: untextured triangles blend by the draw blend mode.
  virtual int Geometry(DeviceTexture* texture, const float* xy, int xyStride, const SDL_Color* color, int colorStride,
                       const float* uv, int uvStride, int vertices, const void* indices, int count, int indexSize) = 0;
  virtual int Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) = 0;
  virtual int CopyF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst) = 0;
  virtual int CopyExF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst, SDL_RendererFlip flip) = 0;

  /// The frame is drawn: a device that draws elsewhere hands the window the rectangles the
  /// frame drew (null: all of it). SDL's renderer has drawn into the window already.
  virtual void Finish(const std::vector<PixelRect>* drawn) { (void)drawn; }
};

/// SDL's renderer, every call passed on.
class SdlRenderDevice final : public RenderDevice {
 public:
  /// Not owned.
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  bool sdlSoftware() const override { return software_; }
  bool targets() const override { return targets_; }
  int OutputSize(int* w, int* h) override { return SDL_GetRendererOutputSize(r_, w, h); }
  DeviceTexture* CreateTexture(int w, int h, bool target) override;
  DeviceTexture* CreateTextureFromSurface(SDL_Surface* surface) override;
  void DestroyTexture(DeviceTexture* texture) override { SDL_DestroyTexture(T(texture)); }
  int UpdateTexture(DeviceTexture* texture, const SDL_Rect* rect, const void* pixels, int pitch) override {
    return SDL_UpdateTexture(T(texture), rect, pixels, pitch);
  }
  int SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) override {
    return SDL_SetTextureBlendMode(T(texture), mode);
  }
  int SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) override {
    return SDL_SetTextureScaleMode(T(texture), mode);
  }
  int SetTextureColorMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b) override {
    return SDL_SetTextureColorMod(T(texture), r, g, b);
  }
  int SetTextureAlphaMod(DeviceTexture* texture, Uint8 a) override { return SDL_SetTextureAlphaMod(T(texture), a); }
  int QueryTexture(DeviceTexture* texture, int* w, int* h) override {
    return SDL_QueryTexture(T(texture), nullptr, nullptr, w, h);
  }
  int SetRenderTarget(DeviceTexture* texture) override { return SDL_SetRenderTarget(r_, T(texture)); }
  DeviceTexture* GetRenderTarget() override { return reinterpret_cast<DeviceTexture*>(SDL_GetRenderTarget(r_)); }
  int SetClipRect(const SDL_Rect* rect) override { return SDL_RenderSetClipRect(r_, rect); }
  int SetDrawBlendMode(SDL_BlendMode mode) override { return SDL_SetRenderDrawBlendMode(r_, mode); }
  int SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) override { return SDL_SetRenderDrawColor(r_, r, g, b, a); }
  int Clear() override { return SDL_RenderClear(r_); }
  int FillRect(const SDL_Rect* rect) override { return SDL_RenderFillRect(r_, rect); }
  int FillRectF(const SDL_FRect* rect) override { return SDL_RenderFillRectF(r_, rect); }
  int DrawRectF(const SDL_FRect* rect) override { return SDL_RenderDrawRectF(r_, rect); }
  int Geometry(DeviceTexture* texture, const float* xy, int xyStride, const SDL_Color* color, int colorStride,
               const float* uv, int uvStride, int vertices, const void* indices, int count, int indexSize) override {
    return SDL_RenderGeometryRaw(r_, T(texture), xy, xyStride, color, colorStride, uv, uvStride, vertices, indices,
                                 count, indexSize);
  }
  int Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) override {
    return SDL_RenderCopy(r_, T(texture), src, dst);
  }
  int CopyF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst) override {
    return SDL_RenderCopyF(r_, T(texture), src, dst);
  }
  int CopyExF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst, SDL_RendererFlip flip) override {
    return SDL_RenderCopyExF(r_, T(texture), src, dst, 0, nullptr, flip);
  }

 private:
  static SDL_Texture* T(DeviceTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
  SDL_Renderer* r_;
  bool software_ = false, targets_ = false;
};

}  // namespace eng
