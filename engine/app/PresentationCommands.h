#pragma once

namespace eng {

/// The driver commands of the presentation layer: screenshot, portrait, screenshot-window,
/// pointer-screen (window pixels through the letterbox), hover, click and debug-view, and
/// the dump's render section.
class PresentationCommands {
 public:
  /// Registers them with the driver (again, after Driver::Reset).
  static void Register();
};

}  // namespace eng
