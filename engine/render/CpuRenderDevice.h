#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SoftRaster.h"

namespace eng {

/// Draws on the processor (SoftRaster) into a frame of its own, which keeps its pixels from
/// frame to frame, and at the end of a frame copies the rectangles the frame drew out: into
/// the window's own surface where it was given one (UseWindowSurface), which the presenter
/// then shows, or else into the window through SDL's renderer (one streaming texture, copied
/// 1:1 without blending; a software GL then fills only those pixels once, without sampling or
/// blending anything). Without an output renderer it only draws (tests, benchmarks), at the
/// size it was given.
///
/// With more than one thread, draws are kept until something needs their pixels (the
/// frame's end, a texture changed, or sampled while they draw into it) and then drawn by the
/// threads at once, in horizontal bands of rows: each band draws every draw that touches it,
/// in order, clipped to it. A pixel's value does not depend on how the rows are split, so the
/// picture is the one a single thread draws, byte for byte.
class CpuRenderDevice final : public RenderDevice {
 public:
  /// `output` is not owned; it must outlive the device. `threads`: how many draw at once,
  /// the caller's included (1: the caller alone, no threads are started).
  explicit CpuRenderDevice(SDL_Renderer* output, int threads = DefaultThreads());
  CpuRenderDevice(int width, int height, int threads = DefaultThreads());
  ~CpuRenderDevice() override;
  CpuRenderDevice(const CpuRenderDevice&) = delete;
  CpuRenderDevice& operator=(const CpuRenderDevice&) = delete;

  /// Makes what takes the frames to the output (false, with why, when the output cannot
  /// take them; a device without an output always starts).
  bool Start(std::string& why);
  /// Why the last frame could not be handed to the output ("" when it was).
  const std::string& fault() const { return fault_; }
  /// Makes the output's streaming texture again at the next frame (the output's textures
  /// may have been lost), and puts the next frame into the window's surface whole.
  void ForgetOutput();

  /// Hands the frames to `window`'s own surface from now on instead of the output renderer:
  /// SDL's framebuffer (on X11 an image in shared memory put into the window), which takes
  /// no GL at all. False, with why, where the window has no surface or its pixels are not
  /// laid out as the frame's; the renderer goes on taking the frames then.
  bool UseWindowSurface(SDL_Window* window, std::string& why);
  /// Whether the frames go to the window's surface.
  bool onWindowSurface() const { return surfaceWindow_ != nullptr; }
  /// Shows in the window what the frames put into its surface since the last show; `shown`
  /// is the window's share of that. False, with why, when the window refused it: the frames
  /// go to the output renderer from then on, this one already whole (to be presented).
  bool ShowWindowSurface(double& shown, std::string& why);
  /// Why a frame's end gave up the window's surface for the renderer ("" when it did not);
  /// that frame went to the renderer whole.
  const std::string& surfaceFault() const { return surfaceFault_; }
  /// Tests: the window's surface fails from now on, as a display that stops taking it would,
  /// either when fetched at a frame's end or when shown.
  enum class SurfaceFailure : uint8_t { None, Fetch, Show };
  void FailWindowSurface(SurfaceFailure at) { failSurface_ = at; }
  /// Whether a surface's rows can take the frame's as they are: 32 bits a pixel in
  /// ARGB8888's order (the alpha byte may go unused), a pitch of at least a row.
  static bool SurfaceFits(const SDL_Surface* surface);

  /// The frame as drawn so far (draws still kept are drawn first).
  const soft::Image& frame();
  /// A texture's pixels as drawn so far (tests).
  const soft::Image& pixels(DeviceTexture* texture);
  /// The cores this process may run on, at most 4.
  static int DefaultThreads();
  int threads() const { return threads_; }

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
  // A draw kept for the bands, or drawn at once with one band.
  struct Op {
    enum class Kind : uint8_t { Triangles, Fill, Copy } kind;
    soft::Blend blend;
    soft::Image* target;
    soft::Clip clip;  // within the target
    soft::Clip box;   // what it may touch: within the clip
    soft::Sampler sampler;
    uint32_t first = 0, count = 0;  // Triangles: its pieces in pieces_
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
    uint32_t colour = 0;  // Fill: the colour; Copy: the modulation
  };
  static soft::Clip Within(const soft::Image& target, const soft::Clip& clip);
  void StartThreads(int threads);
  void Record(const Op& op);
  // Drops the pieces from this one on, and their corners.
  void Forget(uint32_t firstPiece);
  void Run(const Op& op, int rowFrom, int rowTo) const;
  // Draws the kept draws, every band at once.
  void Flush();
  // Flushes before a draw into `target` sampling `source` that the kept draws' order would
  // not hold in bands.
  void Prepare(const soft::Image& target, const soft::Image* source);
  void FitOutput();
  bool MakeStream();
  // Copies the drawn rectangles (all of the frame for null, or when the window made a new
  // surface) into the window's surface; false, having given the surface up, when it has
  // none that fits.
  bool PutOnSurface(const std::vector<PixelRect>* drawn);
  bool SameSurface(const SDL_Surface* surface) const;
  void LeaveSurface(const std::string& why);
  // Draws the texture's src block into dst (window pixels, any size), mirrored as asked.
  int Stretch(DeviceTexture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip);

  SDL_Renderer* output_ = nullptr;
  SDL_Texture* stream_ = nullptr;  // the frame's pixels on their way to the window
  int streamWidth_ = 0, streamHeight_ = 0;
  std::string fault_;
  // The window whose surface takes the frames, the surface last written (a new one holds
  // none of the frame), and the rectangles put into it that the window does not show yet.
  SDL_Window* surfaceWindow_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  void* surfacePixels_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  std::vector<SDL_Rect> unshown_;
  std::string surfaceFault_;
  SurfaceFailure failSurface_ = SurfaceFailure::None;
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

  int threads_ = 1;
  struct Pool;
  std::unique_ptr<Pool> pool_;
  std::vector<Op> ops_;
  // A kept draw's triangles in pieces: a triangle, or a fan of them round its first corner
  // (as shapes' outlines and quads come), which the rasteriser may fill as one polygon.
  struct Piece {
    uint32_t first, corners;  // in corners_
    soft::Clip box;           // what it may touch
  };
  std::vector<soft::Vertex> corners_;
  std::vector<Piece> pieces_;
  std::vector<const soft::Image*> keptTargets_;  // the images kept draws draw into
  std::vector<const soft::Image*> keptSources_;  // and those they sample
  std::vector<int64_t> rowWeights_;
  std::vector<int> bandRows_;
};

}  // namespace eng
