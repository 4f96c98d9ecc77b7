#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

float AudioClip::Rms(float beginSeconds, float endSeconds) const {
  const auto count = static_cast<long>(samples_.size());
  long begin = std::clamp(static_cast<long>(std::floor(beginSeconds * sampleRate_)), 0L, count);
  long end = std::clamp(static_cast<long>(std::floor(endSeconds * sampleRate_)), 0L, count);
  if (end <= begin) return 0.f;
  double sum = 0;
  for (long i = begin; i < end; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace eng
