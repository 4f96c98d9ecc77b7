#pragma once
#include "engine/core/Component.h"

namespace game {

// Puts a pooled sound-effect player away once its sound has ended, so the pool can reuse it.
// Counts real time, because sound keeps playing while the game is paused.
class AudioPlayer_SFX : public eng::Component {
 public:
  // Seconds the current sound lasts; the audio manager sets it when it starts one.
  float lifetime = 0;
  float elapsed = 0;

  // Keeps the player until `seconds` of real time have passed.
  void Hold(float seconds);

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
