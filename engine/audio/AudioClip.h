#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A named sound: mono PCM samples in -1..1 at a fixed sample rate. Clips never change once
/// made, so voices and catalogues share them freely.
class AudioClip {
 public:
  /// The rate the synthesiser, the mixer and the device use unless told otherwise.
  static constexpr int kDefaultSampleRate = 22050;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

  /// The clip's name; the mixer reports it when the clip starts.
  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  /// Number of samples (one channel).
  int samplesCount() const { return static_cast<int>(samples_.size()); }
  /// Length in seconds.
  float length() const;
  /// Root mean square of samples in [begin, end) seconds, clamped to the clip; 0 when empty.
  float Rms(float beginSeconds, float endSeconds) const;
  /// Largest absolute sample value.
  float Peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = kDefaultSampleRate;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
