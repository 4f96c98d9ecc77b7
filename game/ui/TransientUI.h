#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// Pop-ups the player dismisses with Esc before Esc pauses the battle: a hero's level-up
// panel, the champion's placement cursor, anything of the kind added later. Each tells when
// it opens and closes; CloseNewest closes the one opened last that is still open. Owners are
// held by weak handle, so a pop-up destroyed with its scene simply drops out.
class TransientUI {
 public:
  // `owner` is open now (again: it becomes the newest); `close` is how Esc closes it.
  static void Opened(eng::Component* owner, std::function<void()> close);
  // `owner` closed by itself (a click elsewhere, a purchase, its object hidden).
  static void Closed(const eng::Component* owner);
  // Closes the newest open pop-up; false when none was open.
  static bool CloseNewest();
  static bool AnyOpen();
  static void Reset();
};

}  // namespace game
