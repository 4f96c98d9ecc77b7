#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

/// Which output the game asked for at start-up.
enum class AudioBackendKind { Null, Sdl };

/// The program's one mixer and its output. The frame loop calls Update once per frame with
/// the real (unscaled) frame time, so sound keeps going while the game is paused.
class Audio {
 public:
  /// The mixer every AudioSource plays through.
  static AudioMixer& Mixer();
  /// The output in use (the null backend until Open succeeds).
  static AudioBackend& Backend();

  /// Switches output. When the SDL device cannot be opened, logs a warning with the reason
  /// and keeps the null backend, so the game runs silently. Returns the kind now in use.
  static AudioBackendKind Open(AudioBackendKind kind);
  /// Installs a backend directly (tests, custom outputs); null means the null backend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);

  /// One frame: sources push their volume, mute and loop to their voices, the backend
  /// advances the mixer by realSeconds, and the frame's started clip names are kept.
  static void Update(float realSeconds);

  /// Names of the clips started during the last Update's frame, in start order.
  static const std::vector<std::string>& StartedLastFrame();
  /// Names of every clip started since the previous call (at most AudioMixer::kMaxStartedNames).
  static std::vector<std::string> TakeStarted();

  /// Stops every voice, closes the device and returns to the null backend (tests, shutdown).
  static void Reset();
};

}  // namespace eng
