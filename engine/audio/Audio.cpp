#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

struct State {
  AudioMixer mixer;
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  std::vector<std::string> frame;      // started during the frame in progress
  std::vector<std::string> lastFrame;  // started during the last finished frame
  std::vector<std::string> sinceTake;  // started since TakeStarted
};

// Never destroyed: sources owned by other statics may still stop their voices at exit.
State& S() {
  static State* state = new State;
  return *state;
}

void KeepLastStarted(std::vector<std::string>& names) {
  if (names.size() > AudioMixer::kMaxStartedNames)
    names.erase(names.begin(), names.end() - static_cast<long>(AudioMixer::kMaxStartedNames));
}

void Drain() {
  State& s = S();
  for (std::string& name : s.mixer.TakeStartedThisFrame()) {
    s.sinceTake.push_back(name);
    s.frame.push_back(std::move(name));
  }
  // Nobody may ever take them (a headless battle does not), so the list is cut back only
  // when it has doubled: cutting it every frame moved every kept name each time.
  if (s.sinceTake.size() >= 2 * AudioMixer::kMaxStartedNames) KeepLastStarted(s.sinceTake);
}

}  // namespace

AudioMixer& Audio::Mixer() { return S().mixer; }

AudioBackend& Audio::Backend() { return *S().backend; }

AudioBackendKind Audio::Open(AudioBackendKind kind) {
  if (kind == AudioBackendKind::Null) {
    SetBackend(nullptr);
    return AudioBackendKind::Null;
  }
  std::string error;
  auto sdl = SdlAudioBackend::Open(Mixer().sampleRate(), &error);
  if (!sdl) {
    Log::Warning("Audio: " + error + "; the game goes on without sound");
    SetBackend(nullptr);
    return AudioBackendKind::Null;
  }
  SetBackend(std::move(sdl));
  return AudioBackendKind::Sdl;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void Audio::Update(float realSeconds) {
  State& s = S();
  SoundBank::LogWorkerMessages();
  AudioSource::SyncAll();
  s.backend->Pump(s.mixer, realSeconds > 0 ? realSeconds : 0.f);
  Drain();
  s.lastFrame = std::move(s.frame);
  s.frame.clear();
}

const std::vector<std::string>& Audio::StartedLastFrame() { return S().lastFrame; }

std::vector<std::string> Audio::TakeStarted() {
  Drain();
  std::vector<std::string> names;
  names.swap(S().sinceTake);
  KeepLastStarted(names);
  return names;
}

void Audio::Reset() {
  State& s = S();
  s.mixer.StopAll();
  s.mixer.Render(nullptr, 1);  // drop the stopped voices now
  s.mixer.TakeStartedThisFrame();
  s.mixer.masterVolume = 1;
  s.frame.clear();
  s.lastFrame.clear();
  s.sinceTake.clear();
  SetBackend(nullptr);
}

}  // namespace eng
