#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode { Escape, F11, F1, F2, F3, Space, Return, Count };

/// One feed of the input, as a backend or the driver makes it (what a replay records).
struct InputEvent {
  enum class Kind { Pointer, Button, Key, FocusLost };
  Kind kind = Kind::Pointer;
  Vector2 pointer{};  ///< Pointer: logical screen point
  int button = 0;     ///< Button
  bool down = false;  ///< Button
  KeyCode key = KeyCode::Count;
};

/// Pointer and key state for the current frame. Screen coordinates are pixels of the
/// 1920 x 1080 logical screen, origin at the top-left, y down. Backends and the driver feed
/// it; a finger acts as the left button.
class Input {
 public:
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  static Vector2 mousePosition();
  static bool GetMouseButtonDown(int button);  ///< pressed this frame
  static bool GetMouseButton(int button);      ///< held
  static bool GetMouseButtonUp(int button);    ///< released this frame
  static bool GetKeyDown(KeyCode key);
  /// True in the frame after the window lost the keyboard focus (the game pauses then).
  static bool FocusLost();

  // Feeding (backends, driver). Changes between frames become this frame's edges.
  static void SetPointer(Vector2 screen);
  static void SetButton(int button, bool down);
  static void PressKey(KeyCode key);
  /// Reports that the window lost the focus; seen as FocusLost() until the frame ends.
  static void LoseFocus();
  /// Called by the frame loop once the frame is over: clears the edges.
  static void EndFrame();
  /// Feeds one event; Apply feeds it even while the input is locked.
  static void Apply(const InputEvent& event);
  /// While locked, the feeds above are ignored and only Apply reaches the game (a replay
  /// plays, and the window's own mouse and keys must not change it).
  static void SetLocked(bool locked);
  /// Sees every event that reaches the game, in order (a recording); none to stop.
  static void SetRecorder(std::function<void(const InputEvent&)> recorder);
  static void Reset();
};

}  // namespace eng
