#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// A named sound: mono PCM samples in -1..1 at a fixed sample rate. Clips never change once
/// made, so voices and catalogues share them freely.
///
/// A clip may be made later than it is handed out (Deferred): its name, rate and length are
/// known at once, and samples() waits until the samples exist, making them on the asking
/// thread when nobody has started yet. So a sound asked for early still plays exactly as it
/// would have, and everything that only needs the length (how long a player is held, when a
/// playlist moves on, a device-less mixer) never waits.
class AudioClip {
 public:
  /// The rate the synthesiser, the mixer and the device use unless told otherwise.
  static constexpr int kDefaultSampleRate = 22050;

  /// Asked now and then while making samples; true means give up (return nullopt).
  using StopQuery = std::function<bool()>;
  /// Makes a deferred clip's samples; returns nullopt only when stop said so. A result of
  /// another length than the clip's is cut or padded with silence.
  using Maker = std::function<std::optional<std::vector<float>>(const StopQuery& stop)>;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// A clip of sampleCount samples that make makes when they are first needed (or earlier,
  /// on a background thread, through MakeIfQueued).
  static std::shared_ptr<AudioClip> Deferred(std::string name, size_t sampleCount, int sampleRate, Maker make);

  /// The clip's name; the mixer reports it when the clip starts.
  const std::string& name() const { return name_; }
  /// The samples; waits for a deferred clip until they are made.
  const std::vector<float>& samples() const;
  int sampleRate() const { return sampleRate_; }
  /// Number of samples (one channel); known without waiting.
  int samplesCount() const { return static_cast<int>(count_); }
  /// Length in seconds; known without waiting.
  float length() const;
  /// Root mean square of samples in [begin, end) seconds, clamped to the clip; 0 when empty.
  float Rms(float beginSeconds, float endSeconds) const;
  /// Largest absolute sample value.
  float Peak() const;

  /// True once the samples exist (always for a clip made with its samples).
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  /// For background workers: makes the samples on this thread unless they are made or being
  /// made. stop (may be empty) lets the worker give up; yieldToWaiters also gives up as soon
  /// as another thread waits for this clip, which then makes it itself (a low-priority worker
  /// must not keep the game waiting). Returns true when this call made the samples.
  bool MakeIfQueued(const StopQuery& stop, bool yieldToWaiters);

 private:
  struct Pending {
    Maker make;
    std::mutex mutex;
    std::condition_variable changed;
    bool making = false;              // a thread has the samples in hand
    std::atomic<bool> wanted{false};  // a thread waits for the samples
  };

  void WaitForSamples() const;
  // Runs the maker; false when it gave up.
  bool Make(const StopQuery& stop) const;

  std::string name_;
  mutable std::vector<float> samples_;
  size_t count_ = 0;
  int sampleRate_ = kDefaultSampleRate;
  mutable std::atomic<bool> ready_{true};
  std::unique_ptr<Pending> pending_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
