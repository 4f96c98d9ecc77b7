#pragma once
#include <memory>
#include <string>

#include "engine/app/Presenter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderBackend.h"

namespace eng {

class SdlRenderBackend;
class CpuRenderDevice;

/// Opens a resizable window with an SDL renderer and letterboxes the logical screen in it;
/// its events go through an EventPump. With vsync it presents at the display's refresh (or
/// keeps to about 60 frames a second where the renderer cannot wait for it); without, it
/// draws as fast as it can. Where the window keeps its picture across presents, a frame
/// draws only what changed since the picture it holds (SdlRenderBackend), and where GLX can
/// copy a part of the back buffer out, the present shows only that part; the first frame, a
/// new scene and the frame after any window event are drawn whole and swapped.
///
/// Frames are composed by the window's renderer, or (RenderPath) on the processor by a
/// CpuRenderDevice. The processor's frames go to the window through its own surface (SDL's
/// framebuffer: on X11 an image in shared memory put into the window, no GL involved), which
/// keeps its picture and shows only the rectangles a frame drew; where the window has none
/// that fits, or it stops working, they go through the renderer as finished pixels. Where
/// drawing on the processor cannot start, or stops working, it says so once on stderr and the
/// renderer draws.
class WindowedPresenter final : public Presenter {
 public:
  explicit WindowedPresenter(bool vsync = true, RenderPath path = RenderPath::Auto);
  ~WindowedPresenter() override;
  bool Open(std::string& error) override;
  bool PumpEvents() override;
  void Render() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path, std::string& error, const Rect* part = nullptr) override;
  bool windowed() const override { return true; }
  /// Writes what the window itself shows, at the window's size, bars included.
  bool SaveWindowPixels(const std::string& path, std::string& error);
  /// Whether the backend keeps still layers composed (on by default; off draws every layer
  /// every frame, for comparing pictures and figures).
  void SetStillCache(bool on);
  /// Whether the window is known to keep its picture across presents, so that a frame draws
  /// only what changed (GLX's buffer age, a software GL that showed it keeps it, or the
  /// window's surface).
  bool keepsPicture() const;
  /// Whether a present copies out only the part of the window its frame drew (GLX's
  /// copy-sub-buffer where the window keeps its picture, or the window's surface) instead of
  /// swapping it whole.
  bool copiesParts() const;
  /// Whether frames may draw only what changed where the window keeps its picture (on by
  /// default; off draws every frame whole, for comparing).
  void SetPartialRedraw(bool on);
  /// Whether the last frame took that command of frame() from the still-layer cache.
  bool DrawnFromCache(size_t command) const;
  /// Window points to logical pixels, as the pointer is mapped.
  Letterbox InputLetterbox() const;
  const DrawList& frame() const { return list_; }
  /// The backend drawing into the window (null until open), for benchmarks.
  SdlRenderBackend* backend();
  const RenderStats& stats() const { return stats_; }
  /// Whether frames are composed on the processor (once open).
  bool drawsOnProcessor() const;
  /// Whether the processor's frames go to the window through its surface (once open).
  bool showsThroughSurface() const;
  /// Whether the processor's frames may go through the window's surface (on by default; off
  /// hands them to the renderer, for comparing pictures and figures).
  void SetWindowSurface(bool on);
  /// The window's renderer as "opengl (llvmpipe ...)": its SDL name and, for GL, the GL
  /// renderer's (empty until open).
  const std::string& rendererName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  DrawList list_;
  RenderStats stats_;
};

}  // namespace eng
