#pragma once
#include <memory>
#include <string>

#include "engine/app/Presenter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderBackend.h"

namespace eng {

/// Installs the presentation layer: the headless and windowed presenters (through
/// Application::SetPresenterFactory), the UI's pointer stage, and the driver commands
/// screenshot, portrait, pointer-screen (window pixels through the letterbox), hover, click
/// and debug-view. Safe to call again (after Driver::Reset, say).
void InstallPresentation();

/// What the presenters share: the last drawn frame, draw counts, the window's letterbox,
/// and PNG output through an offscreen 1920 x 1080 software surface.
class Presentation {
 public:
  /// The last frame a presenter drew (empty before the first).
  static const DrawList& lastFrame();
  /// Draw counts of the presenter in use (headless: the null backend's).
  static const RenderStats& stats();
  /// How window pixels map to the logical screen now (1:1 without a window).
  static Letterbox letterbox();
  /// Draws a list into the offscreen surface (no window or display needed) and writes it
  /// as a 1920 x 1080 PNG, or only a part of it (logical pixels, x/y top-left, which must lie
  /// on the screen); false with a message on failure.
  static bool SavePng(const DrawList& list, const std::string& path, std::string& error, const Rect* part = nullptr);
  /// Builds the current scene into a list and writes it as a PNG.
  static bool SaveScenePng(const std::string& path, std::string& error, const Rect* part = nullptr);
  /// Frees the offscreen surface (shutdown, tests).
  static void Shutdown();
};

/// Headless drawing. A frame's draw list is built only when someone looks at it (a
/// screenshot, the draw counts): between frames the world does not change, so the result is
/// the same as building it every frame, and a headless battle runs far faster.
class HeadlessPresenter final : public Presenter {
 public:
  bool Open(std::string& error) override;
  bool PumpEvents() override { return true; }
  void Render() override;
  bool SaveScreenshot(const std::string& path, std::string& error, const Rect* part = nullptr) override;
  bool windowed() const override { return false; }
  const DrawList& frame() const;
  /// Counts of the last frame; `frames` counts every frame rendered.
  const RenderStats& stats() const;

 private:
  void Flush() const;
  mutable DrawList list_;
  mutable NullRenderBackend backend_;
  mutable RenderStats stats_;
  mutable bool dirty_ = false;
  size_t frames_ = 0;
};

/// Opens a resizable window with an SDL renderer, letterboxes the logical screen in it, feeds
/// mouse, touch and keys into Input, and toggles fullscreen with F11 or Alt+Enter and the
/// debug views with F1 to F3. With vsync it presents at the display's refresh (or keeps to
/// about 60 frames a second where the renderer cannot wait for it); without, it draws as fast
/// as it can.
class WindowedPresenter final : public Presenter {
 public:
  explicit WindowedPresenter(bool vsync = true);
  ~WindowedPresenter() override;
  bool Open(std::string& error) override;
  bool PumpEvents() override;
  void Render() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path, std::string& error, const Rect* part = nullptr) override;
  bool windowed() const override { return true; }
  /// Writes what the window itself shows, at the window's size, bars included.
  bool SaveWindowPixels(const std::string& path, std::string& error);
  /// True for the keys that switch the window between fullscreen and windowed: F11, and
  /// Enter (either) with Alt held. Takes SDL key codes and modifier flags.
  static bool TogglesFullscreen(int key, int modifiers);
  /// Window points to logical pixels, as the pointer is mapped.
  Letterbox InputLetterbox() const;
  const DrawList& frame() const { return list_; }
  const RenderStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  DrawList list_;
  RenderStats stats_;
};

}  // namespace eng
