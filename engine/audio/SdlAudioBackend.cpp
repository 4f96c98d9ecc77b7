#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace eng {

namespace {
// Sound queued beyond the current frame: enough to ride over a slow frame, small enough that
// a button's click still feels immediate.
constexpr float kMinQueueSeconds = 0.06f;
// A long stall (a debugger, a dragged window) must not pile up seconds of stale sound.
constexpr float kMaxFrameSeconds = 1.f / 3.f;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int sampleRate, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio could not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = nullptr;  // queued from the game thread
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts our mono float stream to whatever the device wants.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    if (error) *error = std::string("no audio device could be opened: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, sampleRate));
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) {
    SDL_ClearQueuedAudio(device_);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Pump(AudioMixer& mixer, float realSeconds) {
  float frame = std::clamp(realSeconds, 0.f, kMaxFrameSeconds);
  float targetSeconds = std::max(kMinQueueSeconds, 1.5f * frame);
  int target = static_cast<int>(std::ceil(targetSeconds * sampleRate_));
  int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
  int needed = target - queued;
  if (needed <= 0) return;
  buffer_.resize(static_cast<size_t>(needed));
  mixer.Render(buffer_.data(), needed);
  if (SDL_QueueAudio(device_, buffer_.data(), static_cast<uint32_t>(needed * sizeof(float))) != 0) {
    // The device vanished (unplugged); the mixer has advanced anyway, so timing stays right.
    SDL_ClearError();
  }
}

}  // namespace eng
