/*
 * Mixes the playing voices into one mono stream, or only moves them forward when there is no
 * output buffer. Start appends a voice; Render sends the voices through MixVoice, which marks an
 * ended one by dropping its clip, then erases those and applies master volume and the limiter.
 * Stop only flags a voice: later Render calls play out its fade, while the queries already treat
 * it as ended. Advance turns seconds into whole frames and calls Render with a null buffer. There
 * are no locks, so calls must not overlap between threads.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// About 5 ms: long enough to hide the click of a cut waveform, short enough to feel instant.
constexpr double kStopFadeSeconds = 0.005;
constexpr float kKnee = 0.75f;
}  // namespace

// An input of 1.0 lies 0.25 past the knee and gives 0.75 + 0.25 × tanh(1), about 0.94.
float SoftLimit(float x) {
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  // Continuous in value and slope at the knee, and never beyond full scale.
  float bent = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
  return x < 0 ? -bent : bent;
}

// The rate is a divisor in Start, so zero or less falls back to the default.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {}

// The pointer leads into voices_, so it must not be kept across a call that adds or erases voices.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::MakeRoom() {
  if (static_cast<int>(voices_.size()) < kMaxVoices) return;
  // Fading voices go first: they are already inaudible to everyone's bookkeeping.
  std::erase_if(voices_, [](const Voice& v) { return v.stopping; });
  if (static_cast<int>(voices_.size()) < kMaxVoices) return;
  // Voices are appended in start order and erasing keeps that order, so the first match is the
  // oldest.
  auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.settings.loop; });
  if (victim == voices_.end()) victim = voices_.begin();
  voices_.erase(victim);
}

VoiceId AudioMixer::Start(AudioClipPtr clip, VoiceSettings settings) {
  if (!clip || clip->samplesCount() == 0) return 0;
  MakeRoom();
  Voice v;
  // Counting starts at 1, which leaves 0 free to mean no voice.
  v.id = nextId_++;
  // A 22050 Hz clip in a 44100 Hz mixer gets step 0.5, so it takes two output frames per clip
  // sample.
  v.step = static_cast<double>(clip->sampleRate()) / sampleRate_;
  v.settings = settings;
  // The name must be read before the clip is moved into the voice below.
  started_.push_back(clip->name());
  if (started_.size() > kMaxStartedNames) started_.erase(started_.begin());
  v.clip = std::move(clip);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::Stop(VoiceId id) {
  Voice* v = Find(id);
  // A second Stop changes nothing, so a running fade is not started again.
  if (!v || v->stopping) return;
  v->stopping = true;
  // At 48000 Hz this is 240 frames.
  v->fadeLeft = std::max(1, static_cast<int>(kStopFadeSeconds * sampleRate_));
}

void AudioMixer::StopAll() {
  // Stop flags voices without erasing them, so the walk stays valid.
  for (auto& v : voices_) Stop(v.id);
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && !v->stopping;
}

void AudioMixer::SetSettings(VoiceId id, VoiceSettings settings) {
  Voice* v = Find(id);
  if (v && !v->stopping) v->settings = settings;
}

float AudioMixer::PlaybackTime(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v || v->stopping) return 0.f;
  // The position counts clip samples, so it is divided by the clip's rate and not the mixer's.
  return static_cast<float>(v->position / v->clip->sampleRate());
}

int AudioMixer::playingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

float AudioMixer::TargetGain(const Voice& voice) {
  if (voice.settings.mute) return 0.f;
  float volume = voice.settings.volume;
  if (!(volume > 0.f)) return 0.f;  // also catches NaN
  return std::min(volume, 1.f);
}

// Returns through voice.clip == nullptr when the voice has ended.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
  // Advancing needs only the length, so a device-less run never waits for a deferred clip.
  const double n = static_cast<double>(voice.clip->samplesCount());
  // A stopping voice no longer wraps: if it reaches the clip's end during its fade, it ends there.
  const bool loop = voice.settings.loop && !voice.stopping;

  if (!out) {
    if (voice.stopping) {
      voice.clip.reset();
      return;
    }
    voice.position += voice.step * frames;
    if (voice.position >= n) {
      if (loop)
        voice.position = std::fmod(voice.position, n);
      else
        voice.clip.reset();
    }
    voice.gain = TargetGain(voice);
    return;
  }

  float target = voice.stopping ? 0.f : TargetGain(voice);
  // A first block starts at its target gain, with no ramp up from silence.
  float gain = voice.gain < 0 ? target : voice.gain;
  int rampLength = voice.stopping ? std::min(frames, voice.fadeLeft) : frames;
  float delta = rampLength > 0 ? (target - gain) / static_cast<float>(rampLength) : 0.f;
  // A fade may outlast the block, so its slope comes from the frames left in the fade. At gain 0.8
  // with 240 left, a block of 100 ends near 0.467 with 140 left, which gives the same slope again.
  if (voice.stopping) delta = voice.fadeLeft > 0 ? -gain / static_cast<float>(voice.fadeLeft) : -gain;

  const auto& samples = voice.clip->samples();
  const size_t last = samples.size() - 1;
  for (int i = 0; i < frames; ++i) {
    // The previous step may have passed the end, so this check must come before samples are read.
    if (voice.position >= n) {
      if (loop) {
        voice.position = std::fmod(voice.position, n);
      } else {
        voice.clip.reset();
        return;
      }
    }
    if (voice.stopping && voice.fadeLeft-- <= 0) {
      voice.clip.reset();
      return;
    }
    auto index = static_cast<size_t>(voice.position);
    float frac = static_cast<float>(voice.position - static_cast<double>(index));
    float s0 = samples[index];
    // Position 2.25 blends three quarters of sample 2 with a quarter of sample 3. At the last
    // sample a loop blends into the first, and other voices hold their value.
    float s1 = index < last ? samples[index + 1] : (loop ? samples[0] : s0);
    float s = s0 + (s1 - s0) * frac;
    if (i < rampLength) gain += delta;
    out[i] += s * std::max(gain, 0.f);
    voice.position += voice.step;
  }
  voice.gain = std::max(gain, 0.f);
  if (voice.stopping && voice.fadeLeft <= 0) voice.clip.reset();
}

void AudioMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  if (out) std::fill(out, out + frames, 0.f);
  for (auto& v : voices_) MixVoice(v, out, frames);
  // Ended voices are erased only after the loop, so voices_ does not shift while it is walked.
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
  if (!out) return;
  const float master = std::clamp(masterVolume, 0.f, 1.f);
  for (int i = 0; i < frames; ++i) out[i] = SoftLimit(out[i] * master);
}

void AudioMixer::Advance(double seconds) {
  if (!(seconds > 0)) return;
  double total = seconds * sampleRate_ + pendingFraction_;
  // The epsilon keeps frame deltas like 1/60 s from losing a sample to rounding over time.
  double whole = std::floor(total + 1e-6);
  // When the epsilon has rounded up, the difference is slightly negative; the carry then becomes
  // 0.
  pendingFraction_ = std::max(0.0, total - whole);
  // The cap keeps the frame count within the range of an int.
  Render(nullptr, static_cast<int>(std::min(whole, 1e9)));
}

std::vector<std::string> AudioMixer::TakeStartedThisFrame() {
  std::vector<std::string> names;
  names.swap(started_);
  return names;
}

}  // namespace eng
