/*
 * Plays clips for a scene component through the shared mixer, following each sound by its voice
 * id. Play and PlayOneShot enter the source in a static list; SyncAll walks that list, pushes
 * current settings to the voices and forgets ids that have ended. A source with no ids left takes
 * itself off the list. Stop does so at once, and disabling or destroying the component goes
 * through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Sources that own voices; they leave it when their voices are stopped or they die, so the
// list never holds a dangling pointer.
std::vector<AudioSource*>& Playing() {
  static auto* sources = new std::vector<AudioSource*>;  // outlives every static owner of sources
  return *sources;
}
}  // namespace

AudioSource::~AudioSource() {
  // A source without voices skips Stop, so destroying it does not touch the mixer.
  if (main_ != 0 || !oneShots_.empty()) Stop();
  Unregister();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject().name + "': cannot " + what +
               " while the component is disabled or its object is inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioMixer& mixer = Audio::Mixer();
  if (main_ != 0) mixer.Stop(main_);
  main_ = mixer.Start(clip, {volume, mute, loop});
  // If Start gave 0, an earlier registration stays until Sync finds no voices left.
  if (main_ != 0) Register();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  VoiceId id = Audio::Mixer().Start(std::move(oneShot), {volume * volumeScale, mute, false});
  if (id == 0) return;
  oneShots_.push_back(id);
  // Both vectors share one index. The scale is kept apart so that Sync can apply the source's
  // current volume: 0.5 with scale 0.8 gives 0.4.
  oneShotScales_.push_back(volumeScale);
  Register();
}

void AudioSource::Stop() {
  AudioMixer& mixer = Audio::Mixer();
  if (main_ != 0) mixer.Stop(main_);
  for (VoiceId id : oneShots_) mixer.Stop(id);
  main_ = 0;
  oneShots_.clear();
  oneShotScales_.clear();
  Unregister();
}

bool AudioSource::isPlaying() const {
  const AudioMixer& mixer = Audio::Mixer();
  if (mixer.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId id) { return mixer.IsPlaying(id); });
}

float AudioSource::time() const { return Audio::Mixer().PlaybackTime(main_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Sync() {
  AudioMixer& mixer = Audio::Mixer();
  if (main_ != 0) {
    if (mixer.IsPlaying(main_))
      mixer.SetSettings(main_, {volume, mute, loop});
    else
      main_ = 0;
  }
  // Live one-shots are moved to the front in place. kept never passes i, so no entry is
  // overwritten before it is read.
  size_t kept = 0;
  for (size_t i = 0; i < oneShots_.size(); ++i) {
    if (!mixer.IsPlaying(oneShots_[i])) continue;
    mixer.SetSettings(oneShots_[i], {volume * oneShotScales_[i], mute, false});
    oneShots_[kept] = oneShots_[i];
    oneShotScales_[kept] = oneShotScales_[i];
    ++kept;
  }
  oneShots_.resize(kept);
  oneShotScales_.resize(kept);
  if (main_ == 0 && oneShots_.empty()) Unregister();
}

void AudioSource::SyncAll() {
  // Sync may unregister the source, so walk a copy.
  std::vector<AudioSource*> sources = Playing();
  for (AudioSource* s : sources) s->Sync();
}

void AudioSource::Register() {
  if (registered_) return;
  Playing().push_back(this);
  registered_ = true;
}

void AudioSource::Unregister() {
  if (!registered_) return;
  std::erase(Playing(), this);
  registered_ = false;
}

}  // namespace eng
