#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

/// Plays clips from a scene object through the program's mixer (Audio::Mixer()).
///
/// Play() restarts the source's own voice from the clip's start; PlayOneShot() adds a voice
/// that overlaps whatever else the source plays. volume, mute and loop are plain fields that
/// may change at any time: every frame the source pushes them to its voices (one-shots take
/// volume × their scale and never loop). Stop(), disabling the component, deactivating its
/// object and destroying it all end every voice of the source, one-shots included, so a
/// pooled player that is put away falls silent. Sound runs on real time: a paused game
/// still sounds.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClipPtr clip;         ///< what Play() plays
  float volume = 1;          ///< 0..1
  bool mute = false;         ///< silences without stopping (voices keep advancing)
  bool loop = false;         ///< Play()'s voice starts over at the end
  bool playOnAwake = false;  ///< play clip whenever the component becomes enabled

  /// Plays clip from its start, replacing the source's previous Play() voice; one-shots go on.
  /// A disabled source or inactive object cannot play (a warning says so).
  void Play();
  /// Plays another clip once, over whatever already sounds, at volume × volumeScale.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  /// Ends every voice of this source.
  void Stop();
  /// True while Play()'s voice or any one-shot of this source still sounds.
  bool isPlaying() const;
  /// Seconds into Play()'s clip; 0 when it is not playing.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Pushes every source's settings to its voices; the audio frame step calls it.
  static void SyncAll();

 private:
  bool CanPlay(const char* what) const;
  void Sync();
  void Register();
  void Unregister();

  VoiceId main_ = 0;
  std::vector<VoiceId> oneShots_;
  std::vector<float> oneShotScales_;
  bool registered_ = false;
};

}  // namespace eng
