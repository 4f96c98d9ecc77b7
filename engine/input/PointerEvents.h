#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {

/// Delivers pointer enter, exit, down and up to the components of the object whose collider
/// is nearest the camera under the pointer. The UI comes first: while the pointer is over it
/// no collider is under the pointer at all, so colliders behind a panel are neither hovered
/// nor pressed, and the release of a press that the UI took finds nothing there either.
/// During a drag (the button held after its press frame, and the release frame) colliders
/// that do not take drops are looked through.
class PointerEvents {
 public:
  /// Runs once per frame (frame step 4).
  static void Process();
  /// A UI layer reports whether the pointer is over it this frame (then no collider is under it).
  static void SetUiHook(std::function<bool()> hook);
  /// The object currently under the pointer (never one behind the UI), or nullptr.
  static GameObject* hovered();
  static void Reset();
};

}  // namespace eng
