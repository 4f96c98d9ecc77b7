#pragma once
#include <cstdint>
#include <utility>

#include "engine/render/Letterbox.h"

struct SDL_Window;

namespace eng {

/// Feeds a window's events into the engine: mouse, touch (the first finger down acts as the
/// left button until it lifts) and keys into Input; F11 or Alt+Enter toggle fullscreen, F1 to
/// F3 the debug views.
class EventPump {
 public:
  /// Takes every pending event; window points are mapped through the letterbox. False when
  /// the user closed the window.
  bool Pump(SDL_Window* window, const Letterbox& box);
  /// True for the keys that switch the window between fullscreen and windowed: F11, and
  /// Enter (either) with Alt held. Takes SDL key codes and modifier flags.
  static bool TogglesFullscreen(int key, int modifiers);
  /// Whether a window event came since the last call (the window's picture must then be
  /// drawn whole), and forgets it.
  bool TakeWindowChanged() { return std::exchange(windowChanged_, false); }

 private:
  bool windowChanged_ = false;
  int64_t finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace eng
