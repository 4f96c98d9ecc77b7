#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic;

/// Routes the pointer through the UI before the world's colliders see it (frame step 4).
/// The topmost raycast-target graphic under the pointer picks the target object: the
/// nearest object at or above it that carries a Selectable, or the graphic's own object.
/// The target's components get OnPointerEnter/Exit/Down/Up; a press and release on the same
/// target clicks its Selectables; moving while held drags the pressed one. While the pointer
/// is over a UI target no world collider is under it (no hover, no press).
class EventSystem {
 public:
  /// Hooks the UI into the pointer stage; the presentation layer calls it at start-up.
  static void Install();
  /// One UI pass over the current pointer state; true when the pointer is over the UI.
  static bool Process();
  /// Raycast-target graphics under a logical screen point, topmost first.
  static std::vector<Graphic*> RaycastAll(Vector2 screen);
  /// The topmost raycast-target graphic under the point, or nullptr.
  static Graphic* Raycast(Vector2 screen);
  /// The object that takes the pointer for a hit graphic.
  static GameObject* TargetFor(const Graphic& hit);
  /// The UI target under the pointer after the last pass, or nullptr.
  static GameObject* hovered();
  /// The UI target holding the press, or nullptr.
  static GameObject* pressed();
  /// True when the last pass found the pointer over the UI.
  static bool IsPointerOverUI();
  static void Reset();
};

}  // namespace eng
