/*
 * Moves the mixer forward by real time without producing any samples.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

void NullAudioBackend::Pump(AudioMixer& mixer, float realSeconds) { mixer.Advance(realSeconds); }

}  // namespace eng
