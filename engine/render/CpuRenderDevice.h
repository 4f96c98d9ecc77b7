#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SoftRaster.h"

namespace eng {

/// Draws on the processor (SoftRaster) into a frame of its own, which keeps its pixels from
/// frame to frame, and at the end of a frame copies the rectangles the frame drew into the
/// window through SDL's renderer (one streaming texture, copied 1:1 without blending). A
/// software GL then fills only those pixels once, without sampling or blending anything.
/// Without an output renderer it only draws (tests, benchmarks), at the size it was given.
class CpuRenderDevice final : public RenderDevice {
 public:
  /// `output` is not owned; it must outlive the device.
  explicit CpuRenderDevice(SDL_Renderer* output);
  CpuRenderDevice(int width, int height);
  ~CpuRenderDevice() override;
  CpuRenderDevice(const CpuRenderDevice&) = delete;
  CpuRenderDevice& operator=(const CpuRenderDevice&) = delete;

  /// Makes what takes the frames to the output (false, with why, when the output cannot
  /// take them; a device without an output always starts).
  bool Start(std::string& why);
  /// Why the last frame could not be handed to the output ("" when it was).
  const std::string& fault() const { return fault_; }
  /// Makes the output's streaming texture again at the next frame (the output's textures
  /// may have been lost).
  void ForgetOutput();

  /// The frame as drawn so far.
  const soft::Image& frame() const { return frame_; }

  bool sdlSoftware() const override { return false; }
  bool targets() const override { return true; }
  int OutputSize(int* w, int* h) override;
  DeviceTexture* CreateTexture(int w, int h, bool target) override;
  DeviceTexture* CreateTextureFromSurface(SDL_Surface* surface) override;
  void DestroyTexture(DeviceTexture* texture) override;
  int UpdateTexture(DeviceTexture* texture, const SDL_Rect* rect, const void* pixels, int pitch) override;
  int SetTextureBlendMode(DeviceTexture* texture, SDL_BlendMode mode) override;
  int SetTextureScaleMode(DeviceTexture* texture, SDL_ScaleMode mode) override;
  int SetTextureColorMod(DeviceTexture* texture, Uint8 r, Uint8 g, Uint8 b) override;
  int SetTextureAlphaMod(DeviceTexture* texture, Uint8 a) override;
  int QueryTexture(DeviceTexture* texture, int* w, int* h) override;
  int SetRenderTarget(DeviceTexture* texture) override;
  DeviceTexture* GetRenderTarget() override { return target_; }
  int SetClipRect(const SDL_Rect* rect) override;
  int SetDrawBlendMode(SDL_BlendMode mode) override;
  int SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) override;
  int Clear() override;
  int FillRect(const SDL_Rect* rect) override;
  int FillRectF(const SDL_FRect* rect) override;
  int DrawRectF(const SDL_FRect* rect) override;
  int Geometry(DeviceTexture* texture, const float* xy, int xyStride, const SDL_Color* color, int colorStride,
               const float* uv, int uvStride, int vertices, const void* indices, int count, int indexSize) override;
  int Copy(DeviceTexture* texture, const SDL_Rect* src, const SDL_Rect* dst) override;
  int CopyF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst) override;
  int CopyExF(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect* dst, SDL_RendererFlip flip) override;
  void Finish(const std::vector<PixelRect>* drawn) override;

 private:
  soft::Image& Target();
  soft::Clip ClipFor(const soft::Image& target) const;
  void FitOutput();
  bool MakeStream();
  // Draws the texture's src block into dst (window pixels, any size), mirrored as asked.
  int Stretch(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip);

  SDL_Renderer* output_ = nullptr;
  SDL_Texture* stream_ = nullptr;  // the frame's pixels on their way to the window
  int streamWidth_ = 0, streamHeight_ = 0;
  std::string fault_;
  int width_ = 0, height_ = 0;  // the output's size when there is no output renderer
  soft::Image frame_;
  DeviceTexture* target_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{};
  // The output's clip, kept while a texture is the target (SDL keeps one per target too).
  bool outputClipped_ = false;
  SDL_Rect outputClip_{};
  SDL_BlendMode drawBlend_ = SDL_BLENDMODE_NONE;
  uint32_t drawColor_ = 0xFF000000u;
};

}  // namespace eng
