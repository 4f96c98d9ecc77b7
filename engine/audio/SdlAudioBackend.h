#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

/// Plays the mixer through an SDL audio device. Samples are queued from the game thread
/// (SDL_QueueAudio) rather than pulled by a device callback, so the mixer never runs on
/// another thread and needs no locks. Each frame tops the device queue up to a little more
/// than one frame of sound; voices therefore advance at the pace the device plays them.
class SdlAudioBackend : public AudioBackend {
 public:
  /// Opens the default output device; on failure returns null and writes the reason to error.
  static std::unique_ptr<SdlAudioBackend> Open(int sampleRate, std::string* error);
  ~SdlAudioBackend() override;

  const char* name() const override { return "sdl"; }
  bool hasDevice() const override { return true; }
  /// Mixes enough samples to keep the device queue filled for the next frame.
  void Pump(AudioMixer& mixer, float realSeconds) override;

 private:
  SdlAudioBackend(uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}

  uint32_t device_ = 0;
  int sampleRate_ = 0;
  std::vector<float> buffer_;
};

}  // namespace eng
