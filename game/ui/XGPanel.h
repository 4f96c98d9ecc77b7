#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Toggle;
}

namespace game {

// The music panel: three toggles that choose the battle's track. The choice is stored in the
// settings (exactly one track flag set) and the chosen track starts at once, from its
// beginning, on the audio manager's music player.
class XGPanel : public eng::Component {
 public:
  eng::Ref<eng::Toggle> _f;  // "Hollowmere.mp3"
  eng::Ref<eng::Toggle> _r;  // "Cindergate.mp3"
  eng::Ref<eng::Toggle> _y;  // "Starfallow.mp3"

  void BGMF();
  void BGMR();
  void BGMY();

  // Shows the stored choice on the toggles without running their handlers.
  void ShowChoice();

  // Mirrors the stored flags onto the toggles, then lets every change of a toggle choose
  // its track; a press on the track already chosen plays it again from the start.
  void Start() override;
  void OnDestroy() override;

 private:
  // 0, 1, 2: the three tracks in the order above.
  void Choose(int track);
  int listeners_[3] = {0, 0, 0};
};

}  // namespace game
