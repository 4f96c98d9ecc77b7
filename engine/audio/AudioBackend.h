#pragma once

namespace eng {

class AudioMixer;

/// Where the mixer's output goes. The frame loop pumps the backend once per frame on the game
/// thread; the backend decides how far the mixer advances (device demand or real time).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Short name for logs and the driver ("null", "sdl").
  virtual const char* name() const = 0;
  /// True when samples reach a real device.
  virtual bool hasDevice() const = 0;
  /// Advances the mixer for one frame that took realSeconds of wall-clock time.
  virtual void Pump(AudioMixer& mixer, float realSeconds) = 0;
};

/// No device: voices still advance by real time, so a clip ends after its length.
class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool hasDevice() const override { return false; }
  /// Advances the mixer by realSeconds without producing samples.
  void Pump(AudioMixer& mixer, float realSeconds) override;
};

}  // namespace eng
