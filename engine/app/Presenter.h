#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

/// What the frame loop asks of a presentation backend: window events, drawing, screenshots.
/// The headless backend draws into an offscreen surface; the windowed one into a window.
class Presenter {
 public:
  virtual ~Presenter() = default;
  /// Opens the backend; on failure returns false with a message for the user.
  virtual bool Open(std::string& error) = 0;
  /// Feeds window and input events into the engine; false when the user closed the window.
  virtual bool PumpEvents() = 0;
  /// Draws the current frame (frame step 8).
  virtual void Render() = 0;
  /// Shows the drawn frame (windowed: swap, vsync).
  virtual void Present() {}
  /// Writes the last drawn frame as a PNG, or only the part given in logical screen pixels
  /// (x/y top-left); false with a message on failure.
  virtual bool SaveScreenshot(const std::string& path, std::string& error, const Rect* part = nullptr) = 0;
  virtual bool windowed() const = 0;
};

/// Where a window's frames are composed: on the processor where the window's renderer is a
/// software GL (which fills pixels several times slower) and by the renderer elsewhere
/// (auto), always by the window's renderer (gpu), or always on the processor (cpu).
enum class RenderPath { Auto, Gpu, Cpu };

/// "auto", "gpu" or "cpu"; false for anything else.
inline bool ParseRenderPath(const std::string& text, RenderPath& out) {
  if (text == "auto") return out = RenderPath::Auto, true;
  if (text == "gpu") return out = RenderPath::Gpu, true;
  if (text == "cpu") return out = RenderPath::Cpu, true;
  return false;
}

/// Makes presenters; installed by the presentation layer so that the app needs no SDL code.
struct PresenterFactory {
  std::unique_ptr<Presenter> (*headless)() = nullptr;
  std::unique_ptr<Presenter> (*windowed)() = nullptr;
};

}  // namespace eng
