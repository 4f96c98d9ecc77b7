#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {

/// Delivers pointer enter, exit, down and up to the components of the object whose collider
/// is nearest the camera under the pointer. The UI may claim a press first (then no collider
/// gets it); enter and exit are not blocked by the UI.
class PointerEvents {
 public:
  /// Runs once per frame (frame step 4).
  static void Process();
  /// A UI layer reports whether the pointer is over it this frame (then colliders get no press).
  static void SetUiHook(std::function<bool()> hook);
  /// The object currently under the pointer, or nullptr.
  static GameObject* hovered();
  static void Reset();
};

}  // namespace eng
