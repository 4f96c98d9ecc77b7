#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

/// Names one voice of a mixer; 0 names none. Ids are never reused within a mixer.
using VoiceId = uint64_t;

/// The live controls of a voice; sources push theirs every frame.
struct VoiceSettings {
  float volume = 1;  ///< 0..1, clamped when mixed
  bool mute = false;
  bool loop = false;
};

/// Sums playing clips into one mono stream. It knows nothing of scenes or devices: a backend
/// asks it for samples (or only to advance), so the whole mixer runs on the game thread and
/// tests can inspect exactly what it produced.
///
/// Voice stealing: past kMaxVoices the oldest non-looping voice (else the oldest voice) ends to
/// make room. Stopped voices fade over a few milliseconds to avoid clicks, but count as ended
/// at once. The sum is scaled by masterVolume and passed through a soft limiter, so many
/// loud voices bend smoothly towards full scale instead of wrapping or clipping hard.
class AudioMixer {
 public:
  static constexpr int kMaxVoices = 64;
  /// How many started clip names are kept when nobody takes them.
  static constexpr size_t kMaxStartedNames = 256;

  explicit AudioMixer(int sampleRate = AudioClip::kDefaultSampleRate);

  int sampleRate() const { return sampleRate_; }

  /// Starts clip from its beginning; returns the voice, or 0 for a missing or empty clip.
  VoiceId Start(AudioClipPtr clip, VoiceSettings settings);
  /// Ends a voice now (a short fade follows, inaudible to IsPlaying).
  void Stop(VoiceId id);
  /// Ends every voice.
  void StopAll();
  /// True while the voice still sounds: not stopped and, unless looping, not past its clip's end.
  bool IsPlaying(VoiceId id) const;
  /// Replaces volume, mute and loop of a playing voice; ignored for ended voices.
  void SetSettings(VoiceId id, VoiceSettings settings);
  /// Seconds into the voice's clip; 0 when the voice has ended.
  float PlaybackTime(VoiceId id) const;
  /// Number of voices still playing.
  int playingCount() const;

  /// Mixes the next frames into out (overwriting it) and advances every voice by as many
  /// samples; out may be null to advance without mixing.
  void Render(float* out, int frames);
  /// Advances every voice by seconds of real time without mixing (a device-less run).
  void Advance(double seconds);

  /// Names of the clips started since the previous call, in start order; clears the list.
  std::vector<std::string> TakeStartedThisFrame();

  /// Gain applied to the sum before limiting.
  float masterVolume = 1;

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output sample
    VoiceSettings settings;
    float gain = -1;  // gain reached at the end of the previous block; -1 before the first
    bool stopping = false;
    int fadeLeft = 0;  // output samples of fade left once stopping
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void MakeRoom();
  static float TargetGain(const Voice& voice);
  void MixVoice(Voice& voice, float* out, int frames);

  int sampleRate_;
  VoiceId nextId_ = 1;
  std::vector<Voice> voices_;
  std::vector<std::string> started_;
  double pendingFraction_ = 0;  // fractional samples carried between Advance calls
};

/// The limiter the mixer applies: linear up to a knee, then a tanh curve towards ±1.
float SoftLimit(float x);

}  // namespace eng
