/*
 * Counts unscaled time and deactivates the object once the hold runs out.
 */
#include "game/audio/AudioPlayer_SFX.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void AudioPlayer_SFX::Hold(float seconds) {
  // A shorter hold never cuts a longer one: after Hold(3), Hold(1) still waits 3 seconds.
  lifetime = std::max(lifetime, seconds);
  elapsed = 0;
}

void AudioPlayer_SFX::OnEnable() {
  lifetime = 0;
  elapsed = 0;
}

void AudioPlayer_SFX::Update() {
  elapsed += eng::Time::unscaledDeltaTime;
  if (elapsed >= lifetime) gameObject().SetActive(false);
}

}  // namespace game
