/*
 * Holds a clip's samples and, for a deferred clip, settles which thread makes them. A reader in
 * samples() and a worker in MakeIfQueued both claim the work by setting making under the mutex,
 * then run Make with the mutex free. Make fills samples_ before it sets ready_, so a thread that
 * sees ready() true reads them without locking.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      count_(samples_.size()),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, size_t sampleCount, int sampleRate, Maker make) {
  if (!make) return std::make_shared<AudioClip>(std::move(name), std::vector<float>(sampleCount, 0.f), sampleRate);
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->count_ = sampleCount;
  clip->sampleRate_ = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
  clip->pending_ = std::make_unique<Pending>();
  clip->pending_->make = std::move(make);
  // ready_ starts out true, so it must be cleared before the clip is handed out.
  clip->ready_.store(false, std::memory_order_release);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  if (!ready()) WaitForSamples();
  return samples_;
}

void AudioClip::WaitForSamples() const {
  Pending& p = *pending_;
  std::unique_lock lock(p.mutex);
  while (!ready()) {
    if (!p.making) {
      p.making = true;
      lock.unlock();
      // With no stop query the maker has no cause to give up, so samples() can return straight
      // afterwards.
      Make({});
      return;
    }
    // A yielding worker sees this at its next note and hands the clip over.
    p.wanted.store(true, std::memory_order_relaxed);
    // Waking does not mean the samples exist: if the worker gave up, the loop finds making false
    // and this thread makes them.
    p.changed.wait(lock);
  }
}

bool AudioClip::MakeIfQueued(const StopQuery& stop, bool yieldToWaiters) {
  if (ready()) return false;
  Pending& p = *pending_;
  {
    std::lock_guard lock(p.mutex);
    // Asked again under the lock, as another thread may have finished since the first check.
    if (ready() || p.making) return false;
    p.making = true;
  }
  if (!yieldToWaiters) return Make(stop);
  return Make([&] { return p.wanted.load(std::memory_order_relaxed) || (stop && stop()); });
}

bool AudioClip::Make(const StopQuery& stop) const {
  Pending& p = *pending_;
  std::optional<std::vector<float>> made;
  try {
    made = p.make(stop);
  } catch (...) {
    // Makers report their own faults; one that throws anyway leaves a silent clip rather
    // than a thread that dies.
    made = std::vector<float>();
  }
  std::lock_guard lock(p.mutex);
  p.making = false;
  if (made) {
    // Keeps the length already promised by samplesCount(); after a throw this gives count_ zeros.
    made->resize(count_, 0.f);
    samples_ = std::move(*made);
    p.make = nullptr;  // the recipe it held is not needed again
    ready_.store(true, std::memory_order_release);
  }
  p.changed.notify_all();
  return made.has_value();
}

float AudioClip::length() const { return static_cast<float>(count_) / static_cast<float>(sampleRate_); }

float AudioClip::Rms(float beginSeconds, float endSeconds) const {
  const std::vector<float>& s = samples();
  const auto count = static_cast<long>(s.size());
  long begin = std::clamp(static_cast<long>(std::floor(beginSeconds * sampleRate_)), 0L, count);
  // At 22050 Hz, 0.5 to 1 second means samples 11025 up to but excluding 22050; a 16000-sample
  // clip ends it at 16000.
  long end = std::clamp(static_cast<long>(std::floor(endSeconds * sampleRate_)), 0L, count);
  if (end <= begin) return 0.f;
  double sum = 0;
  for (long i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace eng
