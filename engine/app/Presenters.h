#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderBackend.h"

namespace eng {

/// Installs the presentation layer: the headless and windowed presenters (through
/// Application::SetPresenterFactory), the UI's pointer stage, and the driver commands of
/// PresentationCommands. Safe to call again (after Driver::Reset, say).
void InstallPresentation();

/// What the attached presenter shows, whichever it is.
class Presenters {
 public:
  /// The last frame a presenter drew (empty before the first).
  static const DrawList& lastFrame();
  /// Draw counts of the presenter in use (headless: the null backend's).
  static const RenderStats& stats();
  /// How window pixels map to the logical screen now (1:1 without a window).
  static Letterbox letterbox();
};

}  // namespace eng
